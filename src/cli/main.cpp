// vitrine-cli: the catalogue, the page update and the exchange with the cart
// server from the command line, on the same program folder (profile,
// product.dat, plugin.log) as the windowed program.

#include "cli/catalogue_commands.h"
#include "cli/console.h"
#include "cli/exit_codes.h"
#include "cli/server_commands.h"
#include "cli/update_command.h"
#include "platform/file_error.h"
#include "platform/path.h"
#include "platform/program_folder.h"
#include "platform/terminal.h"
#include "server/http_post.h"
#include "settings/standalone_context.h"
#include "text/encoding.h"

#include <CLI/CLI.hpp>

#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct PathArgumentError {
    std::string argument;
};

// A path from the command line (file system bytes) as program text.
std::string ToProgramPath(const std::string& argument)
{
    std::optional<std::string> sjisPath = path::ProgramText(argument);
    if (!sjisPath)
        throw PathArgumentError{argument};
    return *sjisPath;
}

CsvEncoding ReadEncoding(const std::string& name)
{
    return CLI::detail::to_lower(name) == "utf-8" ? CsvEncoding::utf8 : CsvEncoding::shiftJis;
}

void UseJapaneseLabels(CLI::App& app)
{
    auto formatter = app.get_formatter();
    formatter->label("Usage", "使い方");
    formatter->label("OPTIONS", "オプション");
    formatter->label("SUBCOMMAND", "サブコマンド");
    formatter->label("Positionals", "引数");
    formatter->label("Subcommands", "サブコマンド");
    formatter->label("REQUIRED", "(必須)");
    formatter->label("TEXT", "");
    formatter->label("Needs", "次と一緒に指定");
    app.option_defaults()->group("オプション");
    app.set_help_flag("-h,--help", "この説明を表示して終わります");
}

struct Arguments {
    std::string programFolder;
    std::string caFile;
    std::string file;
    std::string encoding = "shift_jis";
    bool replace = false;
    std::string siteFolder;
    std::vector<std::string> pages;
    bool dryRun = false;
    bool diff = false;
};

void AddEncodingOption(CLI::App& command, Arguments& arguments, const char* what)
{
    command.add_option("--encoding", arguments.encoding, what)
        ->check(CLI::IsMember({"shift_jis", "utf-8"}, CLI::ignore_case))
        ->type_name("ENCODING");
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
    UseJapaneseLabels(app);
    app.require_subcommand(1);
    app.fallthrough();
    app.footer("終了コード: 0 成功、1 失敗(理由を表示)、2 コマンドラインの誤り、"
               "3 update --dry-run で変わるページがある");
    app.add_option("--program-folder", arguments.programFolder,
                   "このフォルダの設定、商品情報、ログを使います(既定: vitrine-cli のあるフォルダ)")
        ->check(CLI::ExistingDirectory.description(""))
        ->type_name("DIR");

    app.add_option("--ca-file", arguments.caFile,
                   "カートサーバーの証明書を、システムの認証局の代わりにこのファイルの認証局で確かめます")
        ->check(CLI::ExistingFile.description(""))
        ->type_name("FILE");

    CLI::App* update = app.add_subcommand("update", "ホームページの商品情報を更新します(ウィンドウ版の「ページ更新」)");
    update->add_option("SITE_FOLDER", arguments.siteFolder, "ページを保存しているフォルダ")
        ->required()
        ->check(CLI::ExistingDirectory)
        ->type_name("");
    update->add_option("PAGE", arguments.pages,
                       "更新するページ(SITE_FOLDER の中のファイル)。省略するとフォルダの中のすべてのページ")
        ->type_name("");
    CLI::Option* dryRun =
        update->add_flag("-n,--dry-run", arguments.dryRun,
                         "何も書き換えず、変わる商品をページごとに表示します(終了コード 0 変更なし、3 変更あり)");
    update->add_flag("--diff", arguments.diff, "--dry-run で、各ページの変更を unified diff で表示します")
        ->needs(dryRun);

    CLI::App* exportCsv = app.add_subcommand("export-csv", "商品情報を CSV ファイルに書き出します");
    exportCsv->add_option("FILE", arguments.file, "書き出すファイル(- は標準出力)")->required()->type_name("");
    AddEncodingOption(*exportCsv, arguments, "文字コード: shift_jis または utf-8");

    CLI::App* importCsv = app.add_subcommand(
        "import-csv", "CSV ファイルの商品を商品番号で取り込みます。誤りのある行が一つでもあれば何も変えません");
    importCsv->add_option("FILE", arguments.file, "読み込むファイル(- は標準入力)")->required()->type_name("");
    AddEncodingOption(*importCsv, arguments, "文字コード: shift_jis または utf-8");
    importCsv->add_flag("--replace", arguments.replace, "商品情報をファイルの商品だけに置き換えます");

    CLI::App* upload = app.add_subcommand(
        "upload", "商品情報をすべてサーバーの商品管理に送ります(ウィンドウ版の「商品管理更新」)");
    CLI::App* download = app.add_subcommand(
        "download", "サーバーの商品管理の商品情報(在庫を含む)を取り込みます");

    for (CLI::App* command : {update, exportCsv, importCsv, upload, download}) {
        command->group("サブコマンド");
        command->get_help_ptr()->group("オプション");
        // Options before arguments: after the first argument everything is
        // one, so that a page may be named "-n.html".
        command->positionals_at_end();
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = app.exit(e, out, err);
        PrintUtf8(StandardStream::output, out.str());
        PrintUtf8(StandardStream::error, err.str());
        return code == 0 ? kExitSuccess : kExitUsage;
    }

    CConsoleMessageBoxes messages;
    const int code = [&] {
        try {
            if (!arguments.programFolder.empty())
                UseProgramFolder(ToProgramPath(arguments.programFolder));
            if (!arguments.caFile.empty()) {
                HttpPostSettings transport;
                transport.caFile = arguments.caFile; // handed to the TLS library as the file system names it
                SetHttpPostSettingsForTesting(transport);
            }
            CStandaloneRunContext context;
            CCommandLineLog log;
            context.SetLog(&log);

            if (*exportCsv)
                return ExportCsv(arguments.file == "-" ? "-" : ToProgramPath(arguments.file), ReadEncoding(arguments.encoding));
            if (*importCsv)
                return ImportCsv(arguments.file == "-" ? "-" : ToProgramPath(arguments.file), ReadEncoding(arguments.encoding),
                                 arguments.replace);
            if (*update) {
                std::vector<std::string> pages;
                for (const std::string& page : arguments.pages)
                    pages.push_back(ToProgramPath(page));
                UpdateOptions options;
                options.dryRun = arguments.dryRun;
                options.diff = arguments.diff;
                return UpdateSite(context, ToProgramPath(arguments.siteFolder), pages, options);
            }
            if (*upload)
                return Upload(context);
            if (*download)
                return Download(context);
        } catch (const PathArgumentError& e) {
            PrintUtf8(StandardStream::error, "vitrine-cli: " + e.argument + ": Shift_JIS で書けない文字がある名前は使えません\n");
            return kExitUsage;
        } catch (const CFileException& e) {
            PrintError(e.Describe());
            return kExitFailure;
        } catch (const std::exception& e) {
            PrintUtf8(StandardStream::error, std::string("vitrine-cli: ") + e.what() + "\n");
            return kExitFailure;
        }
        return kExitUsage;
    }();
    // Whatever the command did, output that did not arrive makes it a failure.
    if (const int error = StandardOutputError()) {
        // strerror speaks the C locale, which is plain ASCII.
        PrintError(Sjis("標準出力に書き込めませんでした(") + std::strerror(error) + ")");
        return kExitFailure;
    }
    return code;
}
