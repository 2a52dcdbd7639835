// Command-line parsing and the vocabulary folders.
#include "commandline.h"

#include "core/vocabularyfolder.h"
#include "platform/folder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>

namespace {

// The options of Qt's application object for windows, which it takes from the command line
// itself, with a value and without: QGuiApplication's, QApplication's and the X11 display's.
constexpr const char* kQtOptionsWithValue[] = {"platform",      "platformpluginpath",
                                               "platformtheme", "plugin",
                                               "qmljsdebugger", "qwindowgeometry",
                                               "qwindowicon",   "qwindowtitle",
                                               "session",       "display",
                                               "geometry",      "style",
                                               "stylesheet",    "title",
                                               "icon",          "name",
                                               "visual"};
// Declared hidden, beside the options with a value, only so that the parser does not reject Qt's
// own arguments as unknown options.
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Kept after the definition so that parseCommandLine can ask isSet of each option.
struct Options {
    QCommandLineOption help; // and --help-all, which addHelpOption adds beside it
    QCommandLineOption version;
    QCommandLineOption check;
    QCommandLineOption noHistory;
    QCommandLineOption exportHistory;
};

// Tells the parser every option and argument that the program takes.
Options defineOptions(QCommandLineParser& parser) {
    // When the data location is unknown, learnerVocabularyFolder gives an empty path, and the
    // description shows an empty string in its place.
    parser.setApplicationDescription(
        QCoreApplication::translate(
            "main", "A drill of verb forms and noun cases. Without FOLDER, Quendril reads your own "
                    "vocabulary (%1) when it holds nouns.txt or verbs.txt, otherwise the sample "
                    "beside the program.")
            .arg(QString::fromStdString(learnerVocabularyFolder().string())));
    // Qt's options start with one dash and are whole words ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // addHelpOption and addVersionOption add their options as they return them; only the three
    // below still need addOption.
    Options options{
        parser.addHelpOption(), parser.addVersionOption(),
        QCommandLineOption(QStringLiteral("check"),
                           QCoreApplication::translate(
                               "main", "Check the vocabulary files, print one line per problem "
                                       "(PATH:LINE: error|warning: message) and exit: 0 no errors, "
                                       "1 errors, 2 a file unreadable.")),
        QCommandLineOption(QStringLiteral("no-history"),
                           QCoreApplication::translate(
                               "main", "Keep no record of this run's answers, whatever Tools > "
                                       "Keep History says.")),
        QCommandLineOption(
            QStringLiteral("export-history"),
            QCoreApplication::translate(
                "main", "Write the record of answers to FILE (- for standard output) as "
                        "tab-separated lines under a header, and exit: 0 written, 2 the record "
                        "unreadable or FILE unwritable."),
            QStringLiteral("FILE"))};
    parser.addOption(options.check);
    parser.addOption(options.noHistory);
    parser.addOption(options.exportHistory);
    // Each is given a value name so that "-platform offscreen" takes "offscreen" as its value
    // instead of leaving it as a FOLDER.
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(
        QStringLiteral("FOLDER"),
        QCoreApplication::translate("main", "The folder that holds nouns.txt and verbs.txt."),
        QStringLiteral("[FOLDER]"));
    return options;
}

} // namespace

// The tests run in order: a parse error first, then help, then version, then the number of
// folders, then the action. Help therefore wins over --version and over --check given beside it.
CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const Options options = defineOptions(parser);
    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::UsageError;
        line.error = parser.errorText();
        return line;
    }
    // Checked by name, since addHelpOption hands back only the --help option.
    if (parser.isSet(options.help) || parser.isSet(QStringLiteral("help-all"))) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(options.version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        line.action = CommandLine::Action::UsageError;
        line.error = QCoreApplication::translate("main", "Give one folder at most.");
        return line;
    }
    if (!positional.isEmpty())
        line.folder = std::filesystem::path(positional.front().toStdString());
    // A display named on the command line, or a platform that needs none (offscreen, vnc...); X11
    // and Wayland still need one from the environment.
    const QString platform = parser.value(QStringLiteral("platform"));
    // "-platform offscreen" gives true, "-platform xcb" or "-platform wayland-egl" false unless
    // -display is set too, and no -platform at all gives false.
    line.displayGiven =
        parser.isSet(QStringLiteral("display")) ||
        (!platform.isEmpty() && !platform.startsWith(u"xcb") && !platform.startsWith(u"wayland"));
    line.noHistory = parser.isSet(options.noHistory);
    // --check is chosen over the drill; --export-history then replaces either, as long as neither
    // --check nor a folder came with it.
    line.action =
        parser.isSet(options.check) ? CommandLine::Action::Check : CommandLine::Action::Drill;
    if (parser.isSet(options.exportHistory)) {
        // --no-history may still come with --export-history; it is read above and kept.
        if (parser.isSet(options.check) || !positional.isEmpty()) {
            line.action = CommandLine::Action::UsageError;
            line.error = QCoreApplication::translate(
                "main", "--export-history takes no folder and no other action.");
            return line;
        }
        line.action = CommandLine::Action::ExportHistory;
        line.exportTarget = parser.value(options.exportHistory);
    }
    return line;
}

// Builds a fresh parser with the same definitions, so the help text lists the same options that
// parseCommandLine accepts.
QString commandLineHelp() {
    QCommandLineParser parser;
    defineOptions(parser);
    return parser.helpText();
}

std::filesystem::path learnerVocabularyFolder() {
    // An empty location gives an empty path, which is passed on to chooseVocabularyFolder as it
    // is.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    return std::filesystem::path(data.toStdString()) / "quendril";
}

// Only the chosen path is taken from the result.
std::filesystem::path vocabularyFolder(const std::optional<std::filesystem::path>& given) {
    return quendril::chooseVocabularyFolder(given, learnerVocabularyFolder(),
                                            quendril::applicationFolder())
        .path;
}
