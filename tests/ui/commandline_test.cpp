// The command line: what each one asks for, and what the program then says and returns, run as a
// learner runs it without a display.
#include "commandline.h"
#include "windowtest.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace quendril::test {

// Qt Test runs each slot with a matching _data slot once per row that the _data slot adds, and the
// slot reads the columns back with QFETCH by the names and types given in addColumn.
class CommandLineTest final : public QObject {
    Q_OBJECT

private slots:
    void readsWhatIsAsked_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("displayGiven");
        using Action = CommandLine::Action;
        // Each row puts the program's name before its arguments, because parseCommandLine is given
        // the whole argument list. The action is stored as an int to match its int column. A row
        // without them expects no folder, no error and no display given.
        const auto row = [](const char* name, QStringList arguments, Action action,
                            const char* folder = "", const char* error = "",
                            bool displayGiven = false) {
            QTest::newRow(name) << (QStringList{qs("quendril")} + arguments)
                                << static_cast<int>(action) << qs(folder) << qs(error)
                                << displayGiven;
        };
        row("nothing", {}, Action::Drill);
        row("a folder", {qs("words")}, Action::Drill, "words");
        row("check", {qs("--check")}, Action::Check);
        row("check a folder", {qs("--check"), qs("words")}, Action::Check, "words");
        // The folder may come before or after the option.
        row("folder, then check", {qs("words"), qs("--check")}, Action::Check, "words");
        row("help", {qs("--help")}, Action::Help);
        row("help, short", {qs("-h")}, Action::Help);
        row("help with everything", {qs("--help-all")}, Action::Help);
        // Help is chosen even when the rest of the line is an error, here two folders.
        row("help wins over a mistake", {qs("a"), qs("b"), qs("--help")}, Action::Help);
        row("version", {qs("--version")}, Action::Version);
        row("version, short", {qs("-v")}, Action::Version);
        row("unknown option", {qs("--chek")}, Action::UsageError, "", "Unknown option 'chek'.");
        row("two folders", {qs("a"), qs("b")}, Action::UsageError, "", "Give one folder at most.");
        row("check of two folders", {qs("--check"), qs("a"), qs("b")}, Action::UsageError, "",
            "Give one folder at most.");
        // Qt's own options and their values are neither a folder nor an error. With "-platform
        // offscreen" here and with "-display :1" below, displayGiven is true. It stays false for
        // "-platform xcb" and for the X11 options.
        row("Qt's own options", {qs("-platform"), qs("offscreen"), qs("-style"), qs("fusion")},
            Action::Drill, "", "", true);
        // The values "Q", "q" and "q.png" must not count as folders, or this row would fail as two
        // folders.
        row("X11's own options",
            {qs("-title"), qs("Q"), qs("-name"), qs("q"), qs("-visual"), qs("TrueColor"),
             qs("-icon"), qs("q.png")},
            Action::Drill);
        row("a platform that needs a display", {qs("-platform"), qs("xcb")}, Action::Drill);
        row("a display named", {qs("-display"), qs(":1")}, Action::Drill, "", "", true);
        row("Qt's option without its value", {qs("-platform")}, Action::UsageError, "",
            "Missing value after '-platform'.");
        row("no history", {qs("--no-history"), qs("words")}, Action::Drill, "words");
        row("export", {qs("--export-history"), qs("-")}, Action::ExportHistory);
        row("export without a file", {qs("--export-history")}, Action::UsageError, "",
            "Missing value after '--export-history'.");
        // Unlike the two-folder rows, this error keeps the folder it read.
        row("export with a folder", {qs("--export-history"), qs("out.tsv"), qs("words")},
            Action::UsageError, "words", "--export-history takes no folder and no other action.");
    }

    // Without the option, noHistory is false. The export target is the file name as it was typed.
    void readsTheRecordsOptions() {
        const CommandLine plain = parseCommandLine({qs("quendril")});
        QVERIFY(!plain.noHistory);
        QVERIFY(parseCommandLine({qs("quendril"), qs("--no-history")}).noHistory);
        QCOMPARE(
            parseCommandLine({qs("quendril"), qs("--export-history"), qs("out.tsv")}).exportTarget,
            qs("out.tsv"));
    }

    void readsWhatIsAsked() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, folder);
        QFETCH(QString, error);
        QFETCH(bool, displayGiven);
        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(static_cast<int>(line.action), action);
        // A line with no folder compares as the empty string, which matches the rows' default.
        QCOMPARE(QString::fromStdString(line.folder.value_or("").string()), folder);
        QCOMPARE(line.error, error);
        QCOMPARE(line.displayGiven, displayGiven);
    }

    void saysWhatItDidWithoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("standardOutput"); // how it starts
        QTest::addColumn<QString>("standardError");  // how it starts
        const QString mistakes = QString::fromStdString((kFixtures / "check-mistakes").string());
        // Statuses as these rows expect them: 1 when the window cannot open or the check finds
        // errors, 2 for a usage error or a missing folder, and 0 otherwise.
        QTest::newRow("the window")
            << QStringList{} << 1 << QString() << qs("quendril: no graphical display found");
        QTest::newRow("the window on a folder") << QStringList{mistakes} << 1 << QString()
                                                << qs("quendril: no graphical display found");
        // Only the start of each stream is compared, so a row may match even if more text follows,
        // as in "two folders".
        QTest::newRow("unknown option") << QStringList{qs("--chek")} << 2 << QString()
                                        << qs("quendril: Unknown option 'chek'.\nTry 'quendril "
                                              "--help'.\n");
        QTest::newRow("two folders") << QStringList{qs("a"), qs("b")} << 2 << QString()
                                     << qs("quendril: Give one folder at most.\n");
        // With no folder, the check runs on the sample. It passes, and both streams must be wholly
        // empty.
        QTest::newRow("check the sample")
            << QStringList{qs("--check")} << 0 << QString() << QString();
        // Mistakes found by the check go to standard output, as "path:line: error: message".
        QTest::newRow("check a folder")
            << QStringList{qs("--check"), mistakes} << 1
            << mistakes + qs("/nouns.txt:4: error: a noun line needs 7 fields") << QString();
        // A folder that cannot be read gives no line number and status 2, not 1.
        QTest::newRow("check a missing folder")
            << QStringList{qs("--check"), qs("/nonexistent")} << 2
            << qs("/nonexistent/nouns.txt: error: No such file or directory\n") << QString();
        QTest::newRow("help") << QStringList{qs("--help")} << 0 << qs("Usage: ") << QString();
        // The state folder is new and holds no record of answers, so "-" gets only the header line
        // on standard output.
        QTest::newRow("export no record")
            << QStringList{qs("--export-history"), qs("-")} << 0
            << qs("time\tsession\tnumber\tfolder\tkind\tword\tnoun\tperson\tcase\tquestion\t"
                  "expected\ttyped\toutcome\ttyped_person\ttyped_case\tms\n")
            << QString();
        QTest::newRow("version") << QStringList{qs("--version")} << 0
                                 << qs("quendril %1\n").arg(QString::fromLatin1(Quendril::kVersion))
                                 << QString();
    }

    void saysWhatItDidWithoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, standardOutput);
        QFETCH(QString, standardError);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The display variables and QT_QPA_PLATFORM are all removed, so the program cannot find a
        // display or take a platform from the test's own environment.
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(qs(display));
        // A state folder without a record of answers.
        const TempFolder state;
        // The state folder lives until the end of the slot, which is after the program has
        // finished.
        environment.insert(qs("XDG_STATE_HOME"), QString::fromStdString(state.path().string()));
        program.setProcessEnvironment(environment);
        program.start(qs(QUENDRIL_EXECUTABLE), arguments);
        // A hang fails the test here. The NormalExit check rules out a crash, so the exit code
        // compared below is one the program returned.
        QVERIFY(program.waitForFinished(30'000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitCode(), status);
        // An empty expectation means nothing may be written at all; otherwise only the prefix must
        // match. The actual text is printed when the check fails.
        QVERIFY2(standardOutput.isEmpty() ? out.isEmpty() : out.startsWith(standardOutput),
                 qPrintable(out));
        QVERIFY2(standardError.isEmpty() ? err.isEmpty() : err.startsWith(standardError),
                 qPrintable(err));
    }
};

// argc and argv reach Qt Test, so its options apply to this object's slots. The result is zero
// only when every test passed.
int runCommandLineTests(int argc, char* argv[]) {
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quendril::test

#include "commandline_test.moc"
