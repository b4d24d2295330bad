#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "ManyImages.h"

namespace tarvex::cli {

namespace {

struct Arguments {
  std::string Image;
  int Side = 0;
  std::string Disc;
  std::string Layout;
  std::string Path;
  std::string OutputFile;
  std::string Folder;
  std::vector<std::string> Images;  // for the commands that take many
  bool Json = false;
  bool JsonLines = false;
  bool Long = false;
  bool WithInf = false;
  bool Force = false;
  CatOptions Cat;
  std::string Png;
};

constexpr const char* kUsage =
    "usage: tarvex-cli list IMAGE... [DIR] [--long|--json|--jsonl] | "
    "tree IMAGE... [--long|--json|--jsonl] | "
    "get IMAGE PATH [-o FILE] | extract IMAGE [-d FOLDER] [--inf] [--force] | "
    "cat IMAGE PATH [--as auto|basic|text|hex|mode7] [--basic 2|4] [--raw] [--png FILE] "
    "[--json] | info IMAGE... [--json|--jsonl] | check IMAGE... [--json|--jsonl]; "
    "each takes --side 0|1, --disc N and --layout flat|interleaved";

constexpr const char* kLongHelp = "Each entry's RISC OS file type and date too, where it has them.";

template <typename Value>
std::optional<Value> IfGiven(const CLI::Option* option, const std::string& value) {
  if (option->count() == 0) return std::nullopt;
  return Value(value);
}

OutputForm FormOf(const Arguments& arguments) {
  if (arguments.JsonLines) return OutputForm::JsonLines;
  if (arguments.Json) return OutputForm::Json;
  return arguments.Long ? OutputForm::Long : OutputForm::Text;
}

// list IMAGE... [DIR]: the last of two or more arguments names a directory
// when it begins with "$" or names no file on the host.
std::optional<std::string> TakeDirectory(std::vector<std::string>& images) {
  if (images.size() < 2) return std::nullopt;
  const std::string& last = images.back();
  std::error_code error;
  if (last.front() != '$' && std::filesystem::exists(last, error)) return std::nullopt;
  std::string directory = last;
  images.pop_back();
  return directory;
}

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Lists BBC Micro DFS and ADFS disk images (and MMB, DDOS, .gz and .zip) and "
      "copies their files out.",
      "tarvex-cli"};
  app.set_version_flag("--version", "tarvex-cli " TARVEX_VERSION);
  app.require_subcommand(1);
  // Options are spelt alike on every host, so that "/disks/a.ssd" is a path
  // on Windows too, not an option.
  app.allow_windows_style_options(false);
  Arguments arguments;
  // Which side of a double-sided DFS image each command reads.
  std::vector<const CLI::Option*> sides;
  std::vector<const CLI::Option*> discs;
  std::vector<const CLI::Option*> layouts;
  const auto addSide = [&](CLI::App* command) {
    sides.push_back(command
                        ->add_option("--side", arguments.Side,
                                     "The side of a double-sided DFS image (default 0).")
                        ->check(CLI::Range(0, 1)));
    discs.push_back(command->add_option(
        "--disc", arguments.Disc,
        "A disc of an MMB by its number, a volume by its letter, an image of an archive "
        "by its name; also written N: before a path."));
    layouts.push_back(
        command
            ->add_option("--layout", arguments.Layout,
                         "Read the sectors in order (flat) or with the sides interleaved, "
                         "whatever the image would decide.")
            ->check(CLI::IsMember({"flat", "interleaved"})));
  };

  // The commands that take many images read them all at once, and give
  // their output in the order given.
  const auto addImages = [&](CLI::App* command, const char* help) {
    command->add_option("IMAGE", arguments.Images, help)->required();
    command->add_flag("--json", arguments.Json, "A JSON document for each image instead of text.");
    command->add_flag("--jsonl", arguments.JsonLines, "The JSON documents a line each.");
    addSide(command);
  };

  CLI::App* list = app.add_subcommand("list", "The catalogue of the disk or of one directory.");
  addImages(list,
            "The disk images; a last argument beginning with $ (or naming no file) is an "
            "ADFS directory by its path, such as $.GAMES.");
  list->add_flag("--long", arguments.Long, kLongHelp);

  CLI::App* tree = app.add_subcommand("tree", "Every entry of the disk, depth first.");
  addImages(tree, "The disk images.");
  tree->add_flag("--long", arguments.Long, kLongHelp);

  CLI::App* get = app.add_subcommand("get", "The bytes of one entry.");
  get->add_option("IMAGE", arguments.Image, "The disk image.")->required();
  get->add_option("PATH", arguments.Path, "The entry, such as $.!BOOT or $.GAMES.ELITE.")
      ->required();
  const CLI::Option* outputFile = get->add_option("-o,--output", arguments.OutputFile,
                                                  "Write to FILE instead of standard output.");
  addSide(get);

  CLI::App* extract = app.add_subcommand("extract", "Every file of the disk into a folder.");
  extract->add_option("IMAGE", arguments.Image, "The disk image.")->required();
  const CLI::Option* folder = extract->add_option(
      "-d,--folder", arguments.Folder, "Where to put the files (default: named after IMAGE).");
  extract->add_flag("--inf", arguments.WithInf, "An attribute file beside each file.");
  extract->add_flag("--force", arguments.Force, "Replace files that are already there.");
  addSide(extract);

  CLI::App* info = app.add_subcommand(
      "info", "What the disk is: format, layout and why, geometry, title, files, space.");
  addImages(info, "The disk images.");

  CLI::App* check =
      app.add_subcommand("check", "What is wrong with the disk; exit status 1 when anything is.");
  addImages(check, "The disk images.");

  CLI::App* cat = app.add_subcommand(
      "cat", "One file shown as a BASIC listing, text, a hex dump or a Mode 7 screen.");
  cat->add_option("IMAGE", arguments.Image, "The disk image.")->required();
  cat->add_option("PATH", arguments.Path, "The entry, such as $.!BOOT or $.GAMES.ELITE.")
      ->required();
  const std::map<std::string, ViewChoice> views = {{"auto", ViewChoice::Auto},
                                                   {"basic", ViewChoice::Basic},
                                                   {"text", ViewChoice::Text},
                                                   {"hex", ViewChoice::Hex},
                                                   {"mode7", ViewChoice::Mode7}};
  cat->add_option("--as", arguments.Cat.View, "The view (default: the one the bytes suggest).")
      ->transform(CLI::CheckedTransformer(views));
  cat->add_option("--basic", arguments.Cat.BasicVersion,
                  "BBC BASIC II (2, the default) or the Master's BASIC IV (4).")
      ->check(CLI::IsMember({2, 4}));
  cat->add_flag("--raw", arguments.Cat.Raw,
                "The bytes as they are, control codes included, not made visible.");
  const CLI::Option* png =
      cat->add_option("--png", arguments.Png, "Write the Mode 7 screen as a PNG picture to FILE.");
  cat->add_flag("--json", arguments.Json, "The view's kind, why, and its text as JSON.");
  addSide(cat);

  try {
    app.parse(argc, argv);
    if (png->count() > 0 && arguments.Cat.View != ViewChoice::Auto &&
        arguments.Cat.View != ViewChoice::Mode7) {
      throw CLI::ValidationError("--png", "a picture is drawn of a Mode 7 screen only");
    }
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      return app.exit(error, out, err);
    }
    err << "tarvex-cli: " << error.what() << '\n' << kUsage << '\n';
    return kExitUsage;
  }

  ImageChoice image{arguments.Image, std::nullopt};
  for (const CLI::Option* side : sides) {
    if (side->count() > 0) image.Side = arguments.Side;
  }
  for (const CLI::Option* disc : discs) {
    if (disc->count() > 0) image.Disc = arguments.Disc;
  }
  for (const CLI::Option* layout : layouts) {
    if (layout->count() > 0) {
      image.Layout = arguments.Layout == "flat" ? LayoutChoice::Flat : LayoutChoice::Interleaved;
    }
  }
  const OutputForm form = FormOf(arguments);
  const ImageHeading heading = IsJson(form) ? ImageHeading::None : ImageHeading::Name;
  // Runs a command on each of the images named, with the same choices.
  const auto forEachImage = [&](auto run, ImageHeading headed) {
    return RunForEachImage(
        arguments.Images,
        [&](const std::string& file, std::ostream& partOut, Diagnostics& partDiagnostics) {
          ImageChoice choice = image;
          choice.File = file;
          return run(choice, partOut, partDiagnostics);
        },
        headed, out, err);
  };
  Diagnostics diagnostics(err);
  int status = kExitSuccess;
  if (list->parsed()) {
    const std::optional<std::string> directory = TakeDirectory(arguments.Images);
    status = forEachImage(
        [&](const ImageChoice& choice, std::ostream& partOut, Diagnostics& partDiagnostics) {
          return RunList(choice, directory, form, partOut, partDiagnostics);
        },
        heading);
  } else if (tree->parsed()) {
    status = forEachImage(
        [&](const ImageChoice& choice, std::ostream& partOut, Diagnostics& partDiagnostics) {
          return RunTree(choice, form, partOut, partDiagnostics);
        },
        heading);
  } else if (get->parsed()) {
    status =
        RunGet(image, arguments.Path,
               IfGiven<std::filesystem::path>(outputFile, arguments.OutputFile), out, diagnostics);
  } else if (info->parsed()) {
    status = forEachImage(
        [&](const ImageChoice& choice, std::ostream& partOut, Diagnostics& partDiagnostics) {
          return RunInfo(choice, form, partOut, partDiagnostics);
        },
        heading);
  } else if (check->parsed()) {
    // Each of check's lines names its image already.
    status = forEachImage(
        [&](const ImageChoice& choice, std::ostream& partOut, Diagnostics& partDiagnostics) {
          return RunCheck(choice, form, partOut, partDiagnostics);
        },
        ImageHeading::None);
  } else if (cat->parsed()) {
    CatOptions options = arguments.Cat;
    options.Form = FormOf(arguments);
    if (png->count() > 0) {
      options.View = ViewChoice::Mode7;
      options.Png = std::filesystem::path(arguments.Png);
    }
    status = RunCat(image, arguments.Path, options, out, diagnostics);
  } else if (extract->parsed()) {
    status = RunExtract(image, IfGiven<std::filesystem::path>(folder, arguments.Folder),
                        arguments.WithInf, arguments.Force, diagnostics);
  }
  out.flush();
  if (!out) return diagnostics.Fail("cannot write to standard output");
  return status;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  try {
    return Run(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
    // What the command held is freed by now, and a literal is written
    // without allocating.
    err << "tarvex-cli: not enough memory\n";
    return kExitProblem;
  }
}

}  // namespace tarvex::cli
