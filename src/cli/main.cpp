// vitrine-cli: the catalogue, the page update and the exchange with the cart
// server from the command line, on the same program folder (profile,
// product.dat, plugin.log) as the windowed program.

#include "cli/catalogue_commands.h"
#include "cli/command_line_help.h"
#include "cli/console.h"
#include "cli/exit_codes.h"
#include "cli/server_commands.h"
#include "cli/update_command.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/path.h"
#include "platform/program_folder.h"
#include "platform/terminal.h"
#include "server/http_post.h"
#include "settings/standalone_context.h"
#include "text/encoding.h"
#include "text/page_encoding.h"

#include <CLI/CLI.hpp>
#include <vitrine_version.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kSeeHelp = "使い方は vitrine-cli help [コマンド] か --help で表示します";

// A usage error, its message in UTF-8: the command line cannot be run.
struct UsageError {
    std::string message;
};

// A path from the command line (file system text) as program text.
std::string ToProgramPath(const std::string& argument)
{
    std::optional<std::string> sjisPath = path::ProgramText(argument);
    if (!sjisPath)
        throw UsageError{argument + ": Shift_JIS で書けない文字がある名前は使えません"};
    return *sjisPath;
}

// The CSV encoding a name on the command line means, in its usual spellings;
// nothing for an empty name, which leaves the choice to the file's bytes.
std::optional<CsvEncoding> ReadEncoding(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    const std::optional<PageEncoding> encoding = PageEncodingOfLabel(name);
    if (encoding == PageEncoding::Utf8)
        return CsvEncoding::utf8;
    if (encoding == PageEncoding::ShiftJis)
        return CsvEncoding::shiftJis;
    throw UsageError{"--encoding: 知らない文字コードです: " + name + " (shift_jis または utf-8)"};
}

struct Arguments {
    std::string programFolder;
    std::string caFile;
    std::string file;
    std::string encoding;
    bool replace = false;
    std::string siteFolder;
    std::vector<std::string> pages;
    bool dryRun = false;
    bool diff = false;
    bool version = false;
};

// The first argument CLI11 left over: an option no command knows, or an
// argument too many.
void RefuseLeftOver(const CLI::App& command)
{
    std::vector<std::string> left = command.remaining();
    // The parser keeps the "--" that ended the options among them.
    std::erase(left, "--");
    if (left.empty())
        return;
    if (left.front().size() > 1 && left.front()[0] == '-')
        throw UsageError{"知らないオプションです: " + left.front()};
    throw UsageError{"余分な引数があります: " + left.front()};
}

// What CLI11 reports in English, said in Japanese.
std::string UsageErrorText(const CLI::ParseError& error)
{
    const std::string what = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        const std::size_t colon = what.find(':');
        return (colon == std::string::npos ? std::string("オプション") : what.substr(0, colon)) +
               ": 値を指定してください";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        // "SITE_FOLDER is required"
        const std::size_t end = what.find(" is required");
        return (end == std::string::npos ? what : what.substr(0, end)) + " を指定してください";
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        const std::size_t colon = what.find(": ");
        return "余分な引数があります: " + (colon == std::string::npos ? what : what.substr(colon + 2));
    }
    return "コマンドラインを読めません: " + what;
}

struct Commands {
    CLI::App* update;
    CLI::App* exportCsv;
    CLI::App* importCsv;
    CLI::App* upload;
    CLI::App* download;
    CLI::App* help;
};

Commands DefineCommands(CLI::App& app, Arguments& arguments)
{
    app.add_option("--program-folder", arguments.programFolder,
                   "このフォルダの設定、商品情報、ログを使います(既定: vitrine-cli のあるフォルダ)")
        ->type_name("DIR");
    app.add_option("--ca-file", arguments.caFile,
                   "カートサーバーの証明書を、システムの認証局の代わりにこのファイルの認証局で確かめます")
        ->type_name("FILE");
    app.add_flag("--version", arguments.version, "版を表示して終わります");

    Commands commands{};
    commands.update = app.add_subcommand("update", "ホームページの商品情報を更新します(ウィンドウ版の「ページ更新」)");
    commands.update->add_option("SITE_FOLDER", arguments.siteFolder, "ページを保存しているフォルダ")
        ->required()
        ->type_name("");
    commands.update
        ->add_option("PAGE", arguments.pages,
                     "更新するページ(SITE_FOLDER の中のファイル)。省略するとフォルダの中のすべてのページ")
        ->type_name("");
    commands.update->add_flag("-n,--dry-run", arguments.dryRun,
                              "何も書き換えず、変わる商品をページごとに表示します(終了コード 0 変更なし、3 変更あり)");
    commands.update->add_flag(
        "--diff", arguments.diff,
        "各ページの変更を、サイトのフォルダで patch -p1 や git apply にかけられる形で標準出力に書きます");

    const char* encodingHelp = "文字コード: shift_jis(sjis、cp932、windows-31j)または utf-8(utf8)";
    commands.exportCsv = app.add_subcommand("export-csv", "商品情報を CSV ファイルに書き出します");
    commands.exportCsv->add_option("FILE", arguments.file, "書き出すファイル(- は標準出力)")->required()->type_name("");
    commands.exportCsv->add_option("--encoding", arguments.encoding, std::string(encodingHelp) + "。既定は shift_jis")
        ->type_name("ENCODING");

    commands.importCsv = app.add_subcommand(
        "import-csv", "CSV ファイルの商品を商品番号で取り込みます。誤りのある行が一つでもあれば何も変えません");
    commands.importCsv->add_option("FILE", arguments.file, "読み込むファイル(- は標準入力)")->required()->type_name("");
    commands.importCsv
        ->add_option("--encoding", arguments.encoding,
                     std::string(encodingHelp) +
                         "。省略すると、BOM があるか UTF-8 として正しければ UTF-8、そうでなければ shift_jis")
        ->type_name("ENCODING");
    commands.importCsv->add_flag("--replace", arguments.replace, "商品情報をファイルの商品だけに置き換えます");

    commands.upload =
        app.add_subcommand("upload", "商品情報をすべてサーバーの商品管理に送ります(ウィンドウ版の「商品管理更新」)");
    commands.download = app.add_subcommand("download", "サーバーの商品管理の商品情報(在庫を含む)を取り込みます");
    commands.help = app.add_subcommand("help", "コマンドの説明を表示します");
    commands.help->footer("vitrine-cli help [COMMAND]: COMMAND の説明(省略すると全体)");

    for (CLI::App* command :
         {commands.update, commands.exportCsv, commands.importCsv, commands.upload, commands.download, commands.help}) {
        command->group("コマンド");
        command->get_help_ptr()->group("オプション");
        command->allow_extras();
    }
    return commands;
}

// help [COMMAND]: the help of the program or of one command, on standard
// output.
int ShowHelp(const CLI::App& app, const std::string& topic)
{
    if (topic.empty()) {
        // Not app.help(): that shows the help of the command chosen, "help".
        PrintUtf8(StandardStream::output,
                  app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal));
        return kExitSuccess;
    }
    for (const CLI::App* command : app.get_subcommands({})) {
        if (command->get_name() == topic) {
            PrintUtf8(StandardStream::output, command->help(app.get_name()));
            return kExitSuccess;
        }
    }
    throw UsageError{"知らないコマンドです: " + topic};
}

// The words after "help" when it stands where a command's name does;
// nothing otherwise. Answered before the parser, which would take "update"
// in "help update" for the command itself and ask for its arguments.
std::optional<std::vector<std::string>> HelpRequest(const std::vector<std::string>& words)
{
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--program-folder" || word == "--ca-file") {
            ++i; // and its value
            continue;
        }
        if (word == "--")
            return std::nullopt;
        if (word.starts_with("-"))
            continue;
        if (word != "help")
            return std::nullopt;
        std::vector<std::string> topic;
        for (std::size_t k = i + 1; k < words.size(); ++k)
            if (!words[k].starts_with("-"))
                topic.push_back(words[k]);
        return topic;
    }
    return std::nullopt;
}

std::string FileArgument(const std::string& file)
{
    return file == "-" ? "-" : ToProgramPath(file);
}

int Run(CLI::App& app, const Commands& commands, const Arguments& arguments)
{
    if (arguments.version) {
        PrintUtf8(StandardStream::output, std::string("vitrine-cli ") + VITRINE_VERSION + "\n");
        return kExitSuccess;
    }
    const CLI::App* chosen = nullptr;
    for (const CLI::App* command : app.get_subcommands())
        chosen = command;
    if (!chosen) {
        // Before any command, only the program's options are known: a word
        // that is none of them was meant as a command.
        const std::vector<std::string> left = app.remaining();
        if (!left.empty() && left.front()[0] != '-')
            throw UsageError{"知らないコマンドです: " + left.front()};
        RefuseLeftOver(app);
        throw UsageError{"コマンドを指定してください"};
    }
    if (*commands.help) {
        return ShowHelp(app, {});
    }
    RefuseLeftOver(app);
    RefuseLeftOver(*chosen);
    if (!*commands.update && (arguments.dryRun || arguments.diff))
        throw UsageError{"--dry-run と --diff は update のオプションです"};

    if (!arguments.programFolder.empty()) {
        const std::string folder = ToProgramPath(arguments.programFolder);
        if (!IsFolder(folder))
            throw UsageError{"--program-folder: フォルダが見つかりません: " + arguments.programFolder};
        UseProgramFolder(folder);
    }
    if (!arguments.caFile.empty()) {
        if (!PathExists(ToProgramPath(arguments.caFile)))
            throw UsageError{"--ca-file: ファイルが見つかりません: " + arguments.caFile};
        HttpPostSettings transport;
        transport.caFile = arguments.caFile; // handed to the TLS library as the file system names it
        SetHttpPostSettingsForTesting(transport);
    }
    CStandaloneRunContext context;
    CCommandLineLog log;
    context.SetLog(&log);

    if (*commands.exportCsv)
        return ExportCsv(FileArgument(arguments.file),
                         ReadEncoding(arguments.encoding).value_or(CsvEncoding::shiftJis));
    if (*commands.importCsv)
        return ImportCsv(FileArgument(arguments.file), ReadEncoding(arguments.encoding), arguments.replace);
    if (*commands.update) {
        if (!IsFolder(ToProgramPath(arguments.siteFolder)))
            throw UsageError{"update: フォルダが見つかりません: " + arguments.siteFolder};
        std::vector<std::string> pages;
        for (const std::string& page : arguments.pages)
            pages.push_back(ToProgramPath(page));
        UpdateOptions options;
        options.dryRun = arguments.dryRun;
        options.diff = arguments.diff;
        return UpdateSite(context, ToProgramPath(arguments.siteFolder), pages, options);
    }
    if (*commands.upload)
        return Upload(context, log);
    return Download(context, log);
}

} // namespace

int main(int argc, char** argv)
{
    WriteStandardStreamsAsBytes();
    ReportClosedPipesAsWriteErrors();
    Arguments arguments;
    CLI::App app("ルモラの商品情報とホームページの更新を、ウィンドウを開かずに行います。\n"
                 "プログラムのフォルダ(設定、product.dat、plugin.log)はウィンドウ版と共通です。",
                 "vitrine-cli");
    UseJapaneseHelp(app);
    app.footer("オプションは引数の前後どこにでも書けます。-- の後はすべて引数です。\n"
               "終了コード: 0 成功、1 失敗(理由を標準エラーに表示)、2 コマンドラインの誤り、"
               "3 update --dry-run で変わるページがある");
    app.allow_extras();
    app.fallthrough();
    const Commands commands = DefineCommands(app, arguments);

    // Read wide on Windows: the code page's argv cannot hold every name.
    std::vector<std::string> words = CommandLineArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    CConsoleMessageBoxes messages;
    if (const std::optional<std::vector<std::string>> topic = HelpRequest(words)) {
        try {
            if (topic->size() > 1)
                throw UsageError{"余分な引数があります: " + (*topic)[1]};
            return ShowHelp(app, topic->empty() ? "" : topic->front());
        } catch (const UsageError& e) {
            PrintUtf8Error(e.message);
            PrintUtf8Error(kSeeHelp);
            return kExitUsage;
        }
    }
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::CallForHelp&) {
        // The help of the command it was asked on, or of the program.
        PrintUtf8(StandardStream::output, app.help());
        return kExitSuccess;
    } catch (const CLI::ParseError& e) {
        PrintUtf8Error(UsageErrorText(e));
        PrintUtf8Error(kSeeHelp);
        return kExitUsage;
    }

    const int code = [&] {
        try {
            return Run(app, commands, arguments);
        } catch (const UsageError& e) {
            PrintUtf8Error(e.message);
            PrintUtf8Error(kSeeHelp);
            return kExitUsage;
        } catch (const CFileException& e) {
            PrintError(e.Describe());
            return kExitFailure;
        } catch (const std::exception& e) {
            PrintUtf8Error(e.what());
            return kExitFailure;
        }
    }();
    // Whatever the command did, output that did not arrive makes it a failure.
    if (const int error = StandardOutputError()) {
        // strerror speaks the C locale, which is plain ASCII.
        PrintError(Sjis("標準出力に書き込めませんでした(") + std::strerror(error) + ")");
        return kExitFailure;
    }
    return code;
}
