#pragma once
#include <QTabWidget>
#include <memory>

#include "edit_push.h"

class QPushButton;
class QSpinBox;
class QTableWidget;

namespace furloom::app {

class BallListPage;
class DescriptionTextPage;
class VariationsPage;
class VariationsPrompts;

// The page control on the right: "Variations", "Scales and sizes", "Eyes",
// "Textures", "Balls" and "Text". The pages that edit the description hand
// their edits to push.
class SidePages : public QTabWidget {
    Q_OBJECT
public:
    explicit SidePages(PushEdit push, std::shared_ptr<VariationsPrompts> variationsPrompts = nullptr,
                       QWidget* parent = nullptr);

    VariationsPage* variationsPage() const { return variations_; }
    BallListPage* ballListPage() const { return balls_; }
    DescriptionTextPage* textPage() const { return text_; }
    QWidget* texturesPage() const { return texturesPage_; }
    QTableWidget* textureGrid() const { return textures_; }
    QWidget* scalesPage() const { return scales_; }
    QSpinBox* heightField() const { return height_; }
    QSpinBox* fatnessField() const { return fatness_; }
    QPushButton* applyScalesButton() const { return applyScales_; }

private:
    VariationsPage* variations_ = nullptr;
    BallListPage* balls_ = nullptr;
    DescriptionTextPage* text_ = nullptr;
    QWidget* texturesPage_ = nullptr;
    QTableWidget* textures_ = nullptr;
    QWidget* scales_ = nullptr;
    QSpinBox* height_ = nullptr;
    QSpinBox* fatness_ = nullptr;
    QPushButton* applyScales_ = nullptr;
};

}  // namespace furloom::app
