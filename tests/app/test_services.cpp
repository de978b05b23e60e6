/*
 * Exercises the services and small windows around the editor: the recent-files list, the settings
 * file, the help, splash, about and settings windows, and the viewer's camera and background. Each
 * test builds its own objects, drives them through public calls and compares the visible result.
 * The settings tests go through real files in one temporary folder and check both the raw stored
 * text and what a fresh load makes of it.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "window/about_dialog.h"
#include "common/errors.h"
#include "settings/editor_settings.h"
#include "window/help_window.h"
#include "view/orbit_camera.h"
#include "settings/recent_files_menu.h"
#include "common/editor_settings_file.h"
#include "common/path_text.h"
#include "dialogs/settings_dialog.h"
#include "window/splash_screen.h"
#include "view/viewer_widget.h"

using namespace furloom::app;

namespace {

// Reads the data attached to the actions, not their visible labels, so the result does not depend
// on how a label is formatted.
QStringList menuTexts(const QMenu& menu) {
    QStringList texts;
    for (QAction* a : menu.actions()) texts << a->data().toString();
    return texts;
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills a
// table, and the slot of the same name then runs once per row. The folder dir_ is shared between
// tests, so each test that writes there uses its own file name.
class ServicesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A failed QVERIFY returns from this helper only; the calling test runs on, although it is
    // already marked as failed.
    static void writeText(const QString& file, const QString& text) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    static QString readText(const std::filesystem::path& file) {
        QFile f(fromPath(file));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The raw text after "key=" on the file's line that starts so.
    static std::string storedValue(const std::filesystem::path& file, const char* key) {
        for (const QString& line : readText(file).split(QLatin1Char('\n'))) {
            // Callers include the "=" in the key, which keeps "LiveText=" from also matching the
            // "LiveTextDelay=" line.
            if (line.startsWith(QLatin1String(key))) return line.mid(int(std::strlen(key))).toStdString();
        }
        // Tells an absent key apart from one stored with nothing after the "=", which gives an
        // empty string.
        return "<missing>";
    }

private slots:
    void recentFilesOrderAndLimit() {
        QMenu menu;
        RecentFilesMenu recent;
        recent.setMenu(&menu);
        QVERIFY(!menu.isEnabled());
        // Nine files go in and eight stay. The oldest, /b/1.dog, drops out, and files() then runs
        // from /b/2.dog to /b/9.dog, oldest first.
        for (int i = 1; i <= 9; ++i) recent.add(QStringLiteral("/b/%1.dog").arg(i));
        QCOMPARE(recent.files().size(), 8);
        QCOMPARE(recent.files().first(), QStringLiteral("/b/2.dog"));
        recent.add(QStringLiteral("/b/2.dog"));
        QCOMPARE(recent.files().last(), QStringLiteral("/b/2.dog"));
        QCOMPARE(recent.files().count(QStringLiteral("/b/2.dog")), 1);
        // Paths are matched without regard to case: /B/5.DOG replaces /b/5.dog, so the size stays
        // 8 and the new spelling is the one kept.
        recent.add(QStringLiteral("/B/5.DOG"));
        QCOMPARE(recent.files().size(), 8);
        QVERIFY(!recent.files().contains(QStringLiteral("/b/5.dog")));
        // The menu lists newest first and reports the full path when chosen.
        QVERIFY(menu.isEnabled());
        QCOMPARE(menuTexts(menu).first(), QStringLiteral("/B/5.DOG"));
        QString clicked;
        connect(&recent, &RecentFilesMenu::fileChosen, this, [&](const QString& f) { clicked = f; });
        // The menu runs opposite to files(): entry 0 is /B/5.DOG, added last, and entry 1 is
        // /b/2.dog, added just before it.
        menu.actions().at(1)->trigger();
        QCOMPARE(clicked, QStringLiteral("/b/2.dog"));
    }

    void recentFilesMenuLeavesOutLongPaths() {
        QMenu menu;
        RecentFilesMenu recent;
        recent.setMenu(&menu);
        recent.add(QStringLiteral("/a.dog"));
        // This path of 601 characters stays in the list but gets no menu entry, so a menu position
        // cannot serve as an index into files().
        recent.add(QStringLiteral("/") + QString(600, QLatin1Char('x')));
        QCOMPARE(menu.actions().size(), 1);
        QCOMPARE(recent.files().size(), 2);
    }

    void recentFilesPersist() {
        RecentFilesMenu saved;
        saved.add(QStringLiteral("/a/one.dog"));
        saved.add(QStringLiteral("/a/tw\u00f6.cat"));
        const std::filesystem::path file = toPath(dir_.filePath(QStringLiteral("recent.conf")));
        saveEditorSettings(file, EditorSettings{}, saved, QStringLiteral("/usr/bin/furloom"));
        // count 2, then length 10 "/a/one.dog": the stored layout, oldest first.
        const std::string stored = storedValue(file, "RecentFiles=");
        QVERIFY(stored.starts_with("@ByteArray("));
        // "@ByteArray(" has 11 characters; taking 12 off the size drops that prefix and the
        // closing bracket.
        const std::string raw = furloom::unescapeSettingsValue(stored.substr(11, stored.size() - 12), true);
        // Numbers take four bytes, lowest first, so 10 is 0a 00 00 00. The explicit size 8 is
        // needed because the literal contains zero bytes.
        QCOMPARE(QByteArray::fromStdString(raw.substr(0, 8)), QByteArray("\x02\x00\x00\x00\x0a\x00\x00\x00", 8));
        QCOMPARE(raw.substr(8, 10), std::string("/a/one.dog"));
        QMenu menu;
        RecentFilesMenu loaded;
        loaded.setMenu(&menu);
        EditorSettings settings;
        loadEditorSettings(file, settings, loaded);
        QCOMPARE(loaded.files(), saved.files());
    }

    void recentFilesBadValues_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("count 0") << QByteArray("\0\0\0\0", 4);
        // Announces two entries, but the first claims 5 bytes and only 2 follow.
        QTest::newRow("truncated") << QByteArray("\x02\0\0\0\x05\0\0\0ab", 10);
        QTest::newRow("negative length") << QByteArray("\x01\0\0\0\xff\xff\xff\xff", 8);
        // 10 27 00 00 is 0x2710, or 10000. The entry is complete, and the whole value is 8 + 10000
        // = 10008 bytes long.
        QTest::newRow("over 10000 bytes") << (QByteArray("\x01\0\0\0\x10\x27\0\0", 8) + QByteArray(10000, 'a'));
    }
    void recentFilesBadValues() {
        QFETCH(QByteArray, value);
        QString escaped;
        // Each byte becomes \x and two hex digits, 5 for example \x05, so zero bytes survive the
        // trip through a text file.
        for (const char c : value) escaped += QStringLiteral("\\x%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
        const QString file = dir_.filePath(QStringLiteral("bad.conf"));
        writeText(file, QStringLiteral("[General]\nRecentFiles=@ByteArray(%1)\n").arg(escaped));
        QMenu menu;
        RecentFilesMenu recent;
        recent.setMenu(&menu);
        // Put in before loading to show that a bad value empties the list instead of leaving the
        // old entries in place.
        recent.add(QStringLiteral("/old.dog"));
        EditorSettings settings;
        loadEditorSettings(toPath(file), settings, recent);
        QVERIFY(recent.files().isEmpty());
        QVERIFY(!menu.isEnabled());
    }

    void settingsRoundTrip() {
        EditorSettings written;
        written.petzPath(5) = QStringLiteral("/games/petz5");
        written.petzPath(3) = QStringLiteral("/games/petz3");
        written.animate = true;
        written.liveText = false;
        written.liveTextDelay = 750;
        RecentFilesMenu recent;
        recent.add(QStringLiteral("/a.dog"));
        // No test creates the "settings" subfolder in dir_, so saving has to create it.
        const std::filesystem::path file = toPath(dir_.filePath(QStringLiteral("settings/Furloom.conf")));
        saveEditorSettings(file, written, recent, QStringLiteral("/usr/bin/furloom"));
        QCOMPARE(storedValue(file, "apppath="), std::string("/usr/bin/furloom"));
        QCOMPARE(storedValue(file, "Animate="), std::string("1"));
        QCOMPARE(storedValue(file, "LiveText="), std::string("0"));
        QCOMPARE(storedValue(file, "LiveTextDelay="), std::string("750"));
        QCOMPARE(storedValue(file, "Petz4path="), std::string());  // written also when empty
        QVERIFY(readText(file).contains(QStringLiteral("\nPetz4path=\n")));
        EditorSettings read;
        read.petzPath(4) = QStringLiteral("/kept");
        RecentFilesMenu readRecent;
        loadEditorSettings(file, read, readRecent);
        QCOMPARE(read.petzPath(5), QStringLiteral("/games/petz5"));
        QCOMPARE(read.petzPath(3), QStringLiteral("/games/petz3"));
        QCOMPARE(read.petzPath(4), QStringLiteral("/kept"));  // present but empty: ignored
        QVERIFY(read.animate);
        QVERIFY(!read.liveText);
        QCOMPARE(read.liveTextDelay, 750);
        QCOMPARE(readRecent.files(), QStringList{QStringLiteral("/a.dog")});
    }

    void settingsAbsentKeepDefaults() {
        EditorSettings read;
        RecentFilesMenu recent;
        // No test writes none.conf. Loading a missing file must leave the settings at their
        // constructed values, so this name has to stay unused.
        loadEditorSettings(toPath(dir_.filePath(QStringLiteral("none.conf"))), read, recent);
        QVERIFY(!read.animate);
        QVERIFY(read.liveText);
        QCOMPARE(read.liveTextDelay, 300);
        QVERIFY(read.petzPath(5).isEmpty());
        QVERIFY(recent.files().isEmpty());
    }

    void settingsDialog() {
        SettingsDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
        EditorSettings settings;
        settings.petzPath(4) = QStringLiteral("/old4");
        dialog.showSettings(settings);
        QCOMPARE(dialog.folderField(4)->text(), QStringLiteral("/old4"));
        QString askedTitle, askedStart;
        // Takes the place of a chooser that would wait for a user. It receives the field's current
        // text as the start folder, and the path it returns goes into the field.
        dialog.setFolderBrowser([&](QWidget*, const QString& title, const QString& start) -> std::optional<QString> {
            askedTitle = title;
            askedStart = start;
            return QStringLiteral("/chosen");
        });
        dialog.browse(4);
        QCOMPARE(askedTitle, QStringLiteral("Select Petz folder..."));
        QCOMPARE(askedStart, QStringLiteral("/old4"));
        QCOMPARE(dialog.folderField(4)->text(), QStringLiteral("/chosen"));
        // An empty optional means no folder was chosen, and the field stays as it was.
        dialog.setFolderBrowser([](QWidget*, const QString&, const QString&) { return std::optional<QString>(); });
        dialog.browse(2);
        QVERIFY(dialog.folderField(2)->text().isEmpty());
        dialog.storeSettings(settings);
        QCOMPARE(settings.petzPath(4), QStringLiteral("/chosen"));
    }

    void splashArgument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("suppressed");
        QTest::newRow("none") << QStringList{QStringLiteral("furloom")} << false;
        // The word counts in capitals when it comes directly after the program name. In the next
        // row it follows a file name and has no effect.
        QTest::newRow("capitals") << QStringList{QStringLiteral("furloom"), QStringLiteral("NOSPLASH")} << true;
        QTest::newRow("second place") << QStringList{QStringLiteral("furloom"), QStringLiteral("a.dog"),
                                                     QStringLiteral("nosplash")}
                                      << false;
    }
    void splashArgument() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, suppressed);
        QCOMPARE(splashSuppressed(arguments), suppressed);
    }

    void splashPicture() {
        SplashScreen splash;
        QCOMPARE(splash.size(), QSize(550, 400));
        QCOMPARE(splash.status(), QStringLiteral("Loading Graphics Engine..."));
        splash.setStatus(QStringLiteral("Loading Body Data..."));
        QCOMPARE(splash.status(), QStringLiteral("Loading Body Data..."));
    }

    void helpPages() {
        HelpWindow help;
        help.showContents();
        QVERIFY(help.currentPage().toString().endsWith(QStringLiteral("contents.html")));
        help.showTopic(HelpWindow::kTopicSendBreed);
        QVERIFY(help.currentPage().toString().endsWith(QStringLiteral("send_breed.html")));
        QVERIFY(QFile::exists(QStringLiteral(":/help/send_breed.html")));
        // An unknown topic. It is asked for while the send_breed page is open, so landing on the
        // contents page proves the fallback.
        help.showTopic(4711);
        QVERIFY(help.currentPage().toString().endsWith(QStringLiteral("contents.html")));
    }

    void aboutBox() {
        AboutDialog about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.width(), 350);
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("Furloom V") + editorVersionText());
        QVERIFY(about.findChild<QLabel*>(QStringLiteral("lblBuilt"))->text().startsWith(
            QStringLiteral("This version built on: ")));
        QVERIFY(about.findChild<QLabel*>(QStringLiteral("lblCredit"))->text().contains(
            QLatin1String(kAuthorMailAddress)));
    }

    void orbitDrag_data() {
        QTest::addColumn<float>("start");
        QTest::addColumn<int>("dx");
        QTest::addColumn<float>("azimuth");
        // A drag of 50 pixels changes the azimuth by 1, or 0.02 per pixel, and dragging left
        // raises it.
        QTest::newRow("50 px left") << 0.0f << -50 << 1.0f;
        QTest::newRow("50 px right") << 0.0f << 50 << -1.0f;
        // -6 - 1 = -7 goes past a full turn, so one turn is added back. The result stays negative
        // and is not shifted into the positive range.
        QTest::newRow("past a negative turn keeps the sign") << -6.0f << 50 << -7.0f + OrbitCamera::kFullTurn;
        QTest::newRow("past a positive turn") << 6.0f << -50 << 7.0f - OrbitCamera::kFullTurn;
    }
    void orbitDrag() {
        QFETCH(float, start);
        QFETCH(int, dx);
        QFETCH(float, azimuth);
        OrbitCamera orbit;
        orbit.azimuth = start;
        orbit.drag(100, 100, 100 + dx, 100);
        QVERIFY(std::abs(orbit.azimuth - azimuth) < 1e-5f);
        // A drag far beyond the range has to stop exactly at the limit, hence the comparison
        // without a tolerance.
        orbit.drag(0, 0, 0, -10000);
        QCOMPARE(orbit.elevation, OrbitCamera::kMaxElevation);
    }

    void viewBackground() {
        furloom::TBitmap32 buffer(4, 3);
        paintViewBackground(buffer);
        QCOMPARE(buffer.pixel(0, 0), furloom::makeColor32(230, 230, 255));
        QCOMPARE(buffer.pixel(3, 2), furloom::makeColor32(150, 150, 255));
        // With a single row, first and last row coincide; it takes the colour of the top.
        furloom::TBitmap32 single(2, 1);
        paintViewBackground(single);
        QCOMPARE(single.pixel(0, 0), furloom::makeColor32(230, 230, 255));
    }

    void viewerWithoutSceneWritesNoFps() {
        ViewerWidget viewer;
        viewer.resize(120, 80);
        // grab() paints the widget at once without showing it, so the buffer already has its size
        // when it is checked below.
        viewer.grab();
        QVERIFY(viewer.lastFpsText().isEmpty());
        QCOMPARE(viewer.buffer().width(), 120);
    }
};

// Supplies main(). The moc file is included after the class because it defines the Q_OBJECT
// members of a class declared in a .cpp file.
QTEST_MAIN(ServicesTest)
#include "test_services.moc"
