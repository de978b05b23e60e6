/*
 * Edits the description as text and turns what is typed into edits of the breed. shownBytes_ holds
 * the description behind the text shown and is the reference for turning typed text back into
 * bytes. The Apply button parses at once, while live typing passes through liveParser_ to
 * applyLive; both end in applyParsed, which hands the edit to a push callback. The refresh that
 * answers the page's own push is skipped by means of ownApply_, and other refreshes reload the
 * text unless it holds unapplied changes.
 */
#include "pages/description_text_page.h"

#include <QFontDatabase>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

#include "breedfile/codepage_1252.h"
#include "common/errors.h"
#include "editing/document/breed_document.h"
#include "editing/document/description_lines.h"
#include "editing/document/typed_text.h"
#include "model/breed.h"
#include "pages/live_text_parser.h"
#include "widgets/wrapped_lines.h"

namespace furloom::app {

namespace {

// Typing resumed after this long starts a new step of the history.
constexpr qint64 kBurstGapMs = 2000;

QString fromDescription(const std::string& text) { return QString::fromStdU16String(cp1252ToUtf16(text)); }

}  // namespace

// Qt goes on to the following line whenever a line's state changes, so opening or closing a block
// also recolours the lines below it.
void DescriptionHighlighter::highlightBlock(const QString& text) {
    // The state says whether the line lies inside a variation block.
    const int previous = previousBlockState() == 1 ? 1 : 0;
    // Lines that are no header pass the inherited state on unchanged.
    int state = previous;
    const int semicolon = text.indexOf(QLatin1Char(';'));
    // In "12, 5 ;eye" the semicolon is at 6: characters 0 to 5 are data, and the 4 from there on
    // are formatted as a comment.
    const int dataEnd = semicolon < 0 ? static_cast<int>(text.size()) : semicolon;
    if (text.startsWith(QLatin1Char('['))) {
        QTextCharFormat header;
        header.setForeground(QColor(0, 0, 160));
        header.setFontWeight(QFont::Bold);
        setFormat(0, dataEnd, header);
        // A section header ends a variation block even when its "##" is absent.
        state = 0;
    } else if (text.startsWith(QLatin1Char('#'))) {
        // A variation header opens a block, its "##" terminator closes it.
        QTextCharFormat variation;
        variation.setForeground(QColor(128, 0, 128));
        variation.setFontWeight(QFont::Bold);
        setFormat(0, dataEnd, variation);
        state = text.startsWith(QLatin1String("##")) ? 0 : 1;
    } else if (previous == 1 && dataEnd > 0) {
        QTextCharFormat inBlock;
        inBlock.setBackground(QColor(245, 238, 250));
        setFormat(0, dataEnd, inBlock);
    }
    if (semicolon >= 0) {
        QTextCharFormat comment;
        comment.setForeground(QColor(0, 128, 0));
        comment.setFontItalic(true);
        setFormat(semicolon, static_cast<int>(text.size()) - semicolon, comment);
    }
    setCurrentBlockState(state);
}

DescriptionTextPage::DescriptionTextPage(PushEdit push, QWidget* parent) : QWidget(parent), push_(std::move(push)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("memDescription"));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    new DescriptionHighlighter(editor_->document());
    layout->addWidget(editor_, 3);

    auto* findRow = new QHBoxLayout;
    findText_ = new QLineEdit(this);
    findText_->setObjectName(QStringLiteral("edtFind"));
    findText_->setPlaceholderText(QStringLiteral("Find"));
    findText_->setClearButtonEnabled(true);
    findRow->addWidget(findText_);
    findRow->addStretch(1);
    apply_ = new QPushButton(QStringLiteral("Apply"), this);
    apply_->setObjectName(QStringLiteral("btnApplyText"));
    apply_->setToolTip(QStringLiteral("Ctrl+Return"));
    apply_->setEnabled(false);
    findRow->addWidget(apply_);
    layout->addLayout(findRow);
    // A line of its own: the note is a sentence and wraps in a narrow page.
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblTextNote"));
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->hide();
    layout->addWidget(note_);

    problems_ = new QListWidget(this);
    problems_->setObjectName(QStringLiteral("lstTextProblems"));
    wrapLines(*problems_);
    layout->addWidget(problems_, 1);

    connect(apply_, &QPushButton::clicked, this, &DescriptionTextPage::apply);
    auto* applyKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    // Fires only while the focus is in this page, leaving the same keys free for other parts of
    // the window.
    applyKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(applyKey, &QShortcut::activated, this, &DescriptionTextPage::apply);
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    findKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(findKey, &QShortcut::activated, this, [this] {
        findText_->setFocus();
        findText_->selectAll();
    });
    connect(findText_, &QLineEdit::returnPressed, this, &DescriptionTextPage::find);
    connect(problems_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = problems_->row(item);
        // Row numbers match shownProblems_ because listProblems fills both in the same order.
        if (row >= 0 && row < static_cast<int>(shownProblems_.size()))
            goToLine(shownProblems_[static_cast<std::size_t>(row)].Line);
    });
    // Applying or reloading clears the modified flag, and any note about the typed text goes with
    // it.
    connect(editor_->document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
        if (!changed) showNote(QString());
        emit unappliedChanged();
    });

    // The typed text is turned into bytes when typing pauses; a character the
    // description cannot hold leaves nothing to parse and is named instead.
    liveParser_ = new LiveTextParser(
        [this] {
            try {
                // Kept so that applyLive can push exactly the bytes that were parsed.
                liveText_ = typedDescriptionBytes(editor_->toPlainText().toStdU16String(), shownBytes_);
                liveRefusal_.clear();
            } catch (const Error& e) {
                liveText_.reset();
                liveRefusal_ = QString::fromStdString(e.what());
            }
            // After a refusal an empty text is parsed; applyLive sees that liveText_ is unset and
            // ignores the result.
            return liveText_.value_or(std::string());
        },
                                     [this](ParsedDescription parsed) { applyLive(std::move(parsed)); }, this);
    // Connected once liveParser_ exists, as typed() uses it.
    connect(editor_, &QPlainTextEdit::textChanged, this, &DescriptionTextPage::typed);
}

void DescriptionTextPage::setDocument(BreedDocument* document) {
    document_ = document;
    burstKey_ = 0;
    apply_->setEnabled(document != nullptr);
    // Text typed for the previous document is given up here; still marked as modified, it would
    // keep reload() from showing the new one.
    editor_->document()->setModified(false);
    refresh();
}

void DescriptionTextPage::showText(const QString& text) {
    const int position = editor_->textCursor().position();
    editor_->setPlainText(text);
    QTextCursor cursor = editor_->textCursor();
    // characterCount() includes the closing paragraph mark: "abc" counts 4, so 3 is the last valid
    // position, and an empty text gives 0.
    cursor.setPosition(std::min(position, static_cast<int>(editor_->document()->characterCount()) - 1));
    editor_->setTextCursor(cursor);
    editor_->document()->setModified(false);
    // The description's own text: nothing typed to apply.
    liveParser_->cancel();
}

void DescriptionTextPage::listProblems(std::vector<DescriptionProblem> problems) {
    shownProblems_ = std::move(problems);
    problems_->clear();
    for (const auto& p : shownProblems_) problems_->addItem(fromDescription(p.text()));
}

bool DescriptionTextPage::hasUnappliedText() const {
    return document_ != nullptr && editor_->document()->isModified();
}

void DescriptionTextPage::refresh() {
    if (document_ == nullptr) {
        shownBytes_.clear();
        editor_->clear();
        liveParser_->cancel();
        listProblems({});
        return;
    }
    // The editor already shows the text just applied, so this one refresh is skipped and the flag
    // used up.
    if (ownApply_) {
        ownApply_ = false;
        return;
    }
    // Something else changed the breed: typing from here on is a new step.
    burstKey_ = 0;
    // Parsing and filling the editor wait until the page is shown or showBall needs the lines.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    reload();
}

void DescriptionTextPage::reload() {
    stale_ = false;
    if (document_ == nullptr) return;
    if (editor_->document()->isModified()) {
        // The user's own changes are not thrown away; Apply replaces the description.
        showNote(QStringLiteral("The description has changed since this text was edited."));
        return;
    }
    shownBytes_ = document_->descriptionText();
    // One line break per line in the editor; Apply puts back the line ends
    // of the lines it did not change.
    QString shown = fromDescription(shownBytes_);
    // The pairs go first; replacing single returns before them would turn each "\r\n" into two
    // line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    showText(shown);
    listProblems(parseDescriptionText(shownBytes_).Problems);
}

void DescriptionTextPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) reload();
}

void DescriptionTextPage::apply() { applyText(); }

bool DescriptionTextPage::applyText() {
    if (document_ == nullptr || !push_) return false;
    // A live parse still waiting must not land after this Apply, and clearing the key makes later
    // typing start a new step.
    liveParser_->cancel();
    burstKey_ = 0;
    std::string text;
    try {
        text = typedDescriptionBytes(editor_->toPlainText().toStdU16String(), shownBytes_);
    } catch (const Error& e) {
        emit refused(QString::fromStdString(e.what()));
        return false;
    }
    ParsedDescription parsed = parseDescriptionText(text);
    return applyParsed(std::move(text), std::move(parsed), 0);
}

// A mergeKey of 0 means Apply was asked for, any other value a burst of live typing. Returns true
// when the description already matches or the edit was pushed, false when the text is unusable or
// an Error was thrown.
bool DescriptionTextPage::applyParsed(std::string text, ParsedDescription parsed, int mergeKey) {
    // Passes a copy, since parsed is still needed to build the edit.
    listProblems(parsed.Problems);
    if (text == document_->descriptionText()) {
        // Nothing to change: no step in the history, nothing to save.
        shownBytes_ = std::move(text);
        editor_->document()->setModified(false);
        return true;
    }
    if (!parsed.Usable) {
        // Only a requested Apply moves the cursor to the first problem; during typing the jump
        // would take it away from the user.
        if (mergeKey == 0 && !shownProblems_.empty()) goToLine(shownProblems_.front().Line);
        return false;
    }
    try {
        auto edit = applyDescriptionText(parsed, document_->path());
        parsed = {};
        // Taken as applied: the text shown follows the description again.
        shownBytes_ = std::move(text);
        editor_->document()->setModified(false);
        // Set before the push, so that a refresh() raised while the push is still running already
        // finds it.
        ownApply_ = true;
        if (mergeKey != 0) {
            livePush_(std::move(edit), mergeKey);
        } else {
            push_(std::move(edit));
        }
        return true;
    } catch (const Error& e) {
        // Left set, the flag would swallow the next refresh caused by some other change.
        ownApply_ = false;
        emit refused(QString::fromStdString(e.what()));
        return false;
    }
}

// newMergeKey has to be callable whenever push is, since applyLive tests only push. It must not
// return 0, which stands for no burst here.
void DescriptionTextPage::setLivePush(PushMerging push, std::function<int()> newMergeKey) {
    livePush_ = std::move(push);
    newMergeKey_ = std::move(newMergeKey);
}

void DescriptionTextPage::setLive(bool on, int delayMs) {
    live_ = on;
    liveParser_->setDelay(delayMs);
    if (!on) liveParser_->cancel();
    // Typing after a change of mode does not merge into the step before it.
    burstKey_ = 0;
}

void DescriptionTextPage::typed() {
    if (!live_ || document_ == nullptr || !livePush_) return;
    // Pauses of 500 ms keep the burst going; after 2500 ms the key is dropped, and the next text
    // applied gets a new one.
    if (!lastKeystroke_.isValid() || lastKeystroke_.elapsed() > kBurstGapMs) burstKey_ = 0;
    lastKeystroke_.restart();
    liveParser_->edited();
}

void DescriptionTextPage::applyLive(ParsedDescription parsed) {
    if (document_ == nullptr || !livePush_) return;
    if (!liveText_) {
        showNote(liveRefusal_);
        emit liveTextHandled();
        return;
    }
    // Stricter than Apply, which takes a text with errors as long as it is usable.
    const bool errors = std::any_of(parsed.Problems.begin(), parsed.Problems.end(),
                                    [](const DescriptionProblem& p) { return p.Kind == ParseErrorKind::Error; });
    if (!parsed.Usable || errors) {
        // Half-typed lines would drop balls from the picture: the breed keeps
        // the last good text until this one reads cleanly or Apply is asked for.
        listProblems(std::move(parsed.Problems));
        showNote(QStringLiteral("Not applied while the text has errors."));
    } else {
        // A key is drawn only when there is a text to apply, then reused until the burst ends, so
        // the pushes of one burst carry the same key.
        if (burstKey_ == 0) burstKey_ = newMergeKey_();
        applyParsed(std::move(*liveText_), std::move(parsed), burstKey_);
        // The string has been moved from, so it no longer stands for the typed text.
        liveText_.reset();
    }
    emit liveTextHandled();
}

void DescriptionTextPage::showNote(const QString& text) {
    note_->setText(text);
    // No empty line between the find row and the problems while there is nothing to say.
    note_->setVisible(!text.isEmpty());
}

void DescriptionTextPage::goToLine(int line) {
    if (line < 1) return;
    const QTextBlock block = editor_->document()->findBlockByNumber(line - 1);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    editor_->setTextCursor(cursor);
    editor_->centerCursor();
    editor_->setFocus();
}

bool DescriptionTextPage::showBall(int ball) {
    if (document_ == nullptr) return false;
    // A reload put off while the page was hidden is made up first, so that the line number fits
    // the text shown.
    if (stale_) reload();
    const int line = writtenLineOf(document_->breed(), ballRecord(document_->breed(), ball));
    // Zero means no written line was found for the ball; the cursor then stays put.
    if (line == 0) return false;
    goToLine(line);
    return true;
}

void DescriptionTextPage::find() {
    const QString what = findText_->text();
    if (what.isEmpty()) return;
    // The search runs on from the cursor, so repeated Return steps through the matches.
    if (!editor_->find(what)) {
        // From the top again once the end is reached.
        QTextCursor start = editor_->textCursor();
        start.movePosition(QTextCursor::Start);
        editor_->setTextCursor(start);
        // When the second search fails too, the cursor stays at the top.
        if (!editor_->find(what)) showNote(QStringLiteral("Not found."));
    }
}

}  // namespace furloom::app
