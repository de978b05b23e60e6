#pragma once
#include <functional>
#include <map>
#include <optional>

#include <QDialog>
#include <QString>

class QLabel;
class QSpinBox;
template <typename T>
class QFutureWatcher;

namespace furloom::app {

// "Enter ID Number": the new breed's ID for Save As. It warns, without
// refusing, when another breed file already uses the number. Which IDs are
// in use is read once per showing, on a worker thread: a game folder may
// hold hundreds of breeds, and the number field stays live meanwhile.
class BreedIdDialog : public QDialog {
    Q_OBJECT
public:
    // Every ID another breed file uses, with the file that uses it.
    using IdsInUse = std::map<int, QString>;
    // Reads them. Runs on a worker thread: it may touch no widget and
    // nothing the user interface thread changes; what it throws counts as
    // "nothing known".
    using InUseReader = std::function<IdsInUse()>;

    explicit BreedIdDialog(QWidget* parent = nullptr);
    ~BreedIdDialog() override;

    QSpinBox* numberField() const { return number_; }
    QLabel* inUseLabel() const { return inUse_; }
    // Starts the read; the warning follows the number once it is done. The
    // result of an earlier read still running is dropped.
    void readIdsInUse(InUseReader read);
    bool readingIdsInUse() const { return reading_ != nullptr; }
    int number() const;
    void setNumber(int id);

signals:
    // The read started by readIdsInUse has ended and the warning shows its outcome.
    void idsInUseRead();

private:
    void readEnded(QFutureWatcher<IdsInUse>* watcher);
    void updateWarning();

    QSpinBox* number_ = nullptr;
    QLabel* inUse_ = nullptr;
    QFutureWatcher<IdsInUse>* reading_ = nullptr;
    std::optional<IdsInUse> inUseIds_;
};

}  // namespace furloom::app
