#pragma once
#include <QTabWidget>

class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTreeWidget;

namespace furloom::app {

// The page control on the right: "Variations", "Scales and sizes", "Eyes",
// "Textures" and "Balls".
class SidePages : public QTabWidget {
    Q_OBJECT
public:
    explicit SidePages(QWidget* parent = nullptr);

    QWidget* variationsPage() const { return variations_; }
    QTreeWidget* variationsTree() const { return tree_; }
    QListWidget* ballList() const { return balls_; }
    QTableWidget* textureGrid() const { return textures_; }
    QPushButton* applyToolButton() const { return applyTool_; }
    QWidget* scalesPage() const { return scales_; }
    QSpinBox* heightField() const { return height_; }
    QSpinBox* fatnessField() const { return fatness_; }
    QPushButton* applyScalesButton() const { return applyScales_; }

private:
    QWidget* variations_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QListWidget* balls_ = nullptr;
    QTableWidget* textures_ = nullptr;
    QPushButton* applyTool_ = nullptr;
    QWidget* scales_ = nullptr;
    QSpinBox* height_ = nullptr;
    QSpinBox* fatness_ = nullptr;
    QPushButton* applyScales_ = nullptr;
};

}  // namespace furloom::app
