/*
 * Paints contact sheet cells with QPainter straight into the caller's band of pixels. The painter
 * object owns the Qt application that its font and metrics depend on, so it has to outlive every
 * use of them.
 */
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "qt/qt_module_parts.h"

namespace furloom::cli {

namespace {

constexpr QRgb kCellColour = 0xFFECECF4;

// Captions need fonts, and fonts the Qt application; no window is ever shown,
// so no display is needed.
class QtSheetPainter final : public SheetPainter {
public:
    // Members are built in declaration order: the argument fields, then the application, then the
    // font and its metrics, which need a running application. Reordering the fields would break
    // this.
    QtSheetPainter() : application_(makeApplication(argc_, argv_)), font_(QStringLiteral("Sans")), metrics_(font_) {}

    int lineHeight() const override { return metrics_.height(); }

    void paintCell(TBitmap32& band, int x, int size, const TBitmap32* pet, const std::string& caption,
                   const std::string& detail) override {
        // Wraps the band's memory without copying, so drawing changes the band itself. The band
        // must be at least size + 2 + two caption lines high to show the whole cell.
        QImage image(reinterpret_cast<uchar*>(band.row(0)), band.width(), band.height(), band.width() * 4,
                     QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.fillRect(x, 0, size, size, QColor::fromRgba(kCellColour));
        if (pet != nullptr) {
            const QImage picture(reinterpret_cast<const uchar*>(pet->row(0)), pet->width(), pet->height(),
                                 pet->width() * 4, QImage::Format_ARGB32);
            // Centres the picture: 60 x 100 in a cell of 100 starts 20 pixels in and at the top.
            painter.drawImage(x + (size - picture.width()) / 2, (size - picture.height()) / 2, picture);
        } else {
            painter.setPen(QPen(QColor(200, 60, 60), 3));
            painter.drawLine(x + size / 4, size / 4, x + size * 3 / 4, size * 3 / 4);
            painter.drawLine(x + size * 3 / 4, size / 4, x + size / 4, size * 3 / 4);
        }
        painter.setFont(font_);
        const auto line = [&](const std::string& text, int y, QColor colour) {
            painter.setPen(colour);
            // A caption wider than the cell is cut with an ellipsis, so it can't run into its
            // neighbour.
            const QString elided = metrics_.elidedText(QString::fromStdString(text), Qt::ElideRight, size);
            painter.drawText(QRect(x, y, size, metrics_.height()), Qt::AlignHCenter | Qt::AlignVCenter, elided);
        };
        line(caption, size + 2, QColor(20, 20, 20));
        line(detail, size + 2 + metrics_.height(), pet != nullptr ? QColor(90, 90, 90) : QColor(190, 30, 30));
    }

private:
    static std::unique_ptr<QGuiApplication> makeApplication(int& argc, char** argv) {
        // Qt picks its platform while the application is constructed, so this must come first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notes about its own set-up (no runtime folder, say) are not the
        // user's business here.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return std::make_unique<QGuiApplication>(argc, argv);
    }

    // QGuiApplication keeps references to argc and argv, so they are members that live as long as
    // it does.
    int argc_ = 1;
    char name_[12] = "furloom-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
    QFont font_;
    QFontMetrics metrics_;
};

}  // namespace

std::unique_ptr<SheetPainter> makeQtSheetPainter() { return std::make_unique<QtSheetPainter>(); }

}  // namespace furloom::cli
