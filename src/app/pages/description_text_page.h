#pragma once
#include <QElapsedTimer>
#include <QSyntaxHighlighter>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/edit_push.h"
#include "editing/document/description_text_edit.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace furloom::app {

class LiveTextParser;

// Section headers, comments and the lines of variation blocks in their own colours.
class DescriptionHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override;
};

// The "Text" page: the description as Save writes it, editable. "Apply" (and
// Ctrl+Return) reads the text as a load would and replaces the description in
// one edit that keeps every byte typed; the problems of the text shown are
// listed below it with their kind and line, and a click on one moves the
// cursor to its line. Ctrl+F searches. Text typed and not applied is an
// unsaved change of the breed. Live, the text is also applied whenever typing
// pauses, each burst of typing one step of the history; a text with errors is
// then only listed, and the breed stays as the last good text made it.
class DescriptionTextPage : public QWidget {
    Q_OBJECT
public:
    explicit DescriptionTextPage(PushEdit push, QWidget* parent = nullptr);

    void setDocument(BreedDocument* document);
    QPlainTextEdit* editor() const { return editor_; }
    QListWidget* problemList() const { return problems_; }
    const std::vector<DescriptionProblem>& problems() const { return shownProblems_; }

    // Where live edits go: pushed with a merge key shared by the edits of one
    // burst of typing, and a new key for each burst.
    using PushMerging = std::function<void(std::unique_ptr<EditCommand>, int mergeKey)>;
    void setLivePush(PushMerging push, std::function<int()> newMergeKey);
    // Live on or off; delayMs is the pause in typing that applies the text.
    void setLive(bool on, int delayMs);
    bool isLive() const { return live_; }
    // The live parser, for tests and benchmarks that do not wait for the pause.
    LiveTextParser& liveParser() const { return *liveParser_; }

public slots:
    // The description changed: the text follows unless the user has changes
    // of their own not yet applied.
    void refresh();
    void apply();
    // Applies the text typed: true when the description now says it (also
    // when it said it already, which adds no edit); false when it was
    // refused, the typed text then staying in the page.
    bool applyText();
    // Text typed and not applied is held.
    bool hasUnappliedText() const;
    // Moves the cursor to 1-based line and shows it.
    void goToLine(int line);
    // Shows the line of ball n's record ("Show in text"); false when it has none.
    bool showBall(int ball);
    void find();

signals:
    void refused(const QString& message);
    // Typed text came to be held or stopped being held.
    void unappliedChanged();
    // A live parse came back and was applied or, with errors, only listed.
    void liveTextHandled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The note below the find row, shown only while it says something.
    void showNote(const QString& text);
    // The text and its problems from the document as it is now.
    void reload();
    void showText(const QString& text);
    void listProblems(std::vector<DescriptionProblem> problems);
    // Lists the problems of the text and applies it; mergeKey 0 is Apply's
    // own step, another a live step.
    bool applyParsed(std::string text, ParsedDescription parsed, int mergeKey);
    void typed();
    void applyLive(ParsedDescription parsed);

    PushEdit push_;
    BreedDocument* document_ = nullptr;
    QPlainTextEdit* editor_ = nullptr;
    QListWidget* problems_ = nullptr;
    QLabel* note_ = nullptr;
    QLineEdit* findText_ = nullptr;
    QPushButton* apply_ = nullptr;
    std::vector<DescriptionProblem> shownProblems_;
    // The bytes the text shown came from: the line ends the editor does not
    // show are taken from them.
    std::string shownBytes_;
    // The refresh that follows our own apply keeps the applied text, whose
    // lines the problems listed refer to.
    bool ownApply_ = false;
    // Writing and reading the whole text after every edit is left until the
    // page is seen.
    bool stale_ = false;

    PushMerging livePush_;
    std::function<int()> newMergeKey_;
    LiveTextParser* liveParser_ = nullptr;
    bool live_ = false;
    // The merge key of the burst of typing going on; 0 between bursts.
    int burstKey_ = 0;
    // The bytes the live parse was given, or why the typed text has none.
    std::optional<std::string> liveText_;
    QString liveRefusal_;
    QElapsedTimer lastKeystroke_;
};

}  // namespace furloom::app
