#pragma once
#include <functional>

#include <QWidget>

#include "editing/tools/ball_tools.h"

namespace furloom::app {

class DocumentManager;
class PaletteColourButton;

// The "Eyes" page: the colours of the irises and the eyelids, read from the
// open breed when the page is shown, each change of a picker one edit.
class EyesPage : public QWidget {
    Q_OBJECT
public:
    // target tells where iris colours go ("Apply changes to").
    EyesPage(DocumentManager& documents, std::function<ApplyTo()> target, QWidget* parent);

    // The pickers from the open breed.
    void showEyeColours();

private:
    DocumentManager& documents_;
    std::function<ApplyTo()> target_;
    PaletteColourButton* leftIris_;
    PaletteColourButton* rightIris_;
    PaletteColourButton* eyelid_;
};

}  // namespace furloom::app
