#include "cli/CliCommands.h"

#include "character/UCharInfoThread.h"
#include "character/UCharacter.h"
#include "character/UCharacterGatherer.h"
#include "character/UCharacterRows.h"
#include "character/UClassNames.h"
#include "character/UEquipment.h"
#include "character/UItemIndex.h"
#include "character/UItemLookup.h"
#include "character/UItemRows.h"
#include "character/UModels.h"
#include "cli/JsonLine.h"
#include "core/TextTable.h"
#include "core/platform/Errors.h"
#include "core/platform/TextFile.h"
#include "gamedata/ItemNameExtractor.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace {

const char* const Usage =
    "usage: quillmark-cli inspect [--item-names FILE] [--game DIR] FILE...\n"
    "       quillmark-cli list SAVE_DIR [--format table|csv|json] [--item-names FILE] [--game DIR]\n"
    "       quillmark-cli names --game DIR\n"
    "       quillmark-cli items SAVE_DIR [--search TEXT] [--duplicates] [--format table|csv|json]\n"
    "                           [--item-names FILE] [--game DIR]\n";

// The value of the option AName at args[i], given as "NAME VALUE" (i then
// moves to the value) or "NAME=VALUE"; nothing when args[i] is another word.
// A missing value reads as empty.
std::optional<QString> OptionValue(const QStringList& args, qsizetype& i, const QString& AName) {
  const QString& arg = args[i];
  if (arg == AName) return i + 1 < args.size() ? args[++i] : QString();
  if (arg.startsWith(AName + QLatin1Char('='))) return arg.mid(AName.size() + 1);
  return std::nullopt;
}

const QString FormatOption = QStringLiteral("--format");
const QString ItemNamesOption = QStringLiteral("--item-names");
const QString GameOption = QStringLiteral("--game");

// Where item names come from besides the built-in table.
struct TItemNameSources {
  QString File;        // --item-names
  QString GameFolder;  // --game

  bool Given() const { return !File.isEmpty() || !GameFolder.isEmpty(); }
};

// Takes AArgs[i] when it is --item-names or --game; a missing value is a
// usage error.
enum class TOptionTaken { No, Yes, MissingValue };
TOptionTaken TakeItemNameOption(const QStringList& AArgs, qsizetype& i, TItemNameSources& ASources) {
  for (const auto& [option, target] :
       {std::pair{&ItemNamesOption, &ASources.File}, std::pair{&GameOption, &ASources.GameFolder}}) {
    if (const std::optional<QString> value = OptionValue(AArgs, i, *option)) {
      if (value->isEmpty()) return TOptionTaken::MissingValue;
      *target = *value;
      return TOptionTaken::Yes;
    }
  }
  return TOptionTaken::No;
}

// What the commands that read a save directory are given: the directory,
// --format and the item-name options.
struct TSaveDirArguments {
  QString SaveDir;
  QString Format = QStringLiteral("table");
  TItemNameSources Sources;
};

// A command's own options: takes args[i] (Yes), reports a missing value, or
// leaves the argument to the common ones (No).
using TCommandOption = std::function<TOptionTaken(const QStringList&, qsizetype&)>;

// Reads the common arguments and the command's own; prints the usage and
// gives nothing for an unknown argument, a missing value, a second directory
// or an unknown format.
std::optional<TSaveDirArguments> ReadSaveDirArguments(const QStringList& args, QTextStream& err,
                                                      const TCommandOption& ACommandOption = {}) {
  TSaveDirArguments parsed;
  for (qsizetype i = 0; i < args.size(); ++i) {
    TOptionTaken taken = TOptionTaken::No;
    if (const std::optional<QString> value = OptionValue(args, i, FormatOption)) {
      parsed.Format = *value;
      taken = TOptionTaken::Yes;
    } else {
      taken = TakeItemNameOption(args, i, parsed.Sources);
      if (taken == TOptionTaken::No && ACommandOption) taken = ACommandOption(args, i);
    }
    if (taken == TOptionTaken::Yes) continue;
    if (taken == TOptionTaken::No && parsed.SaveDir.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
      parsed.SaveDir = args[i];
      continue;
    }
    err << Usage;
    return std::nullopt;
  }
  if (parsed.SaveDir.isEmpty() || !QStringList{"table", "csv", "json"}.contains(parsed.Format)) {
    err << Usage;
    return std::nullopt;
  }
  return parsed;
}

// The names of the game installation; nothing, after its problems, unless
// all of its files could be read: a partial set could name items after a
// layer the game overrides.
std::optional<QStringList> GameItemNameLines(const QString& AGameFolder, QTextStream& err) {
  TItemNameExtraction names = ExtractItemNames(AGameFolder);
  if (names.Failed()) {
    for (const QString& problem : names.Problems) err << "quillmark-cli: " << problem << '\n';
    return std::nullopt;
  }
  // The game's class names name the characters loaded from here on.
  SetCurrentClassNames(std::make_shared<const TClassNames>(names.ClassNameLines));
  return std::move(names.Lines);
}

// The item name table with the game's lines and the file's lines merged in;
// the file's lines win over the game's for the same record path. Nothing,
// after a message, when either cannot be read.
std::optional<TItemNames> LoadItemNames(const TItemNameSources& ASources, QTextStream& err) {
  QStringList extra;
  if (!ASources.File.isEmpty()) {
    try {
      extra = ReadTextFileLines(ASources.File);
    } catch (const EError& error) {
      err << "quillmark-cli: " << ASources.File << ": " << error.Message() << '\n';
      return std::nullopt;
    }
  }
  if (!ASources.GameFolder.isEmpty()) {
    const std::optional<QStringList> game = GameItemNameLines(ASources.GameFolder, err);
    if (!game) return std::nullopt;
    extra = MergeItemNameLines(extra, *game);
  }
  return TItemNames(extra);
}

struct TLoadResult {
  std::optional<TCharacter> Character;
  QString Error;
};

TLoadResult LoadCharacter(const QString& file) {
  TLoadResult result;
  try {
    result.Character.emplace(file);
  } catch (const EError& error) {
    result.Error = error.Message();
  } catch (const std::exception& error) {
    result.Error = QString::fromLocal8Bit(error.what());
  }
  return result;
}

TJsonLine RowJson(const TCharacterRow& row) {
  TJsonLine line;
  line.Add("name", row.Name)
      .Add("title", row.Title)
      .Add("level", row.Level)
      .Add("sex", row.Sex)
      .Add("class1", row.Class1)
      .Add("class2", row.Class2)
      .Add("iron", row.Iron)
      .Add("devotions", row.Devotions)
      .Add("difficulty", row.Difficulty)
      .Add("hardcore", row.Hardcore);
  return line;
}

// With a lookup, each slot also carries its "text" as the worker names it.
QString InspectJson(const QString& file, const TCharacter& character, const TItemLookup* lookup) {
  TJsonLine equipment;
  const TCharacterEquipment& items = character.Equipment();
  for (int slot = 0; slot < EquipmentSlotCount; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    TJsonLine item;
    item.Add("base", items.Slot(slot)).Add("prefix", items.Prefix[i]).Add("suffix", items.Suffix[i]);
    if (lookup) item.Add("text", lookup->SlotText(items, slot));
    equipment.AddObject(EquipmentSlots[i].FieldName.data(), item);
  }
  const TFormatVersions& versions = character.Versions();
  TJsonLine line;
  line.Add("file", file)
      .Merge(RowJson(MakeCharacterRow(character)))
      .Add("headerVersion", versions.Header)
      .Add("fileVersion", versions.File)
      .Add("infoVersion", versions.Info)
      .Add("inventoryVersion", versions.Inventory)
      .AddObject("equipment", equipment);
  return line.Text();
}

int Inspect(const QStringList& args, QTextStream& out, QTextStream& err) {
  QStringList files;
  TItemNameSources sources;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const TOptionTaken taken = TakeItemNameOption(args, i, sources);
    if (taken == TOptionTaken::MissingValue) {
      err << Usage;
      return 2;
    }
    if (taken == TOptionTaken::No) files.append(args[i]);
  }
  if (files.isEmpty()) {
    err << Usage;
    return 2;
  }
  std::optional<TItemLookup> lookup;
  if (sources.Given()) {
    const std::optional<TItemNames> items = LoadItemNames(sources, err);
    if (!items) return 1;
    lookup.emplace(items->RecordPaths(), items->DisplayNames());
  }
  int status = 0;
  for (const QString& file : files) {
    const TLoadResult result = LoadCharacter(file);
    if (result.Character) {
      out << InspectJson(file, *result.Character, lookup ? &*lookup : nullptr) << '\n';
    } else {
      out << TJsonLine().Add("file", file).Add("error", result.Error).Text() << '\n';
      status = 1;
    }
  }
  return status;
}

const QStringList ColumnTitles = {QStringLiteral("Name"),    QStringLiteral("Title"),     QStringLiteral("Level"),
                                  QStringLiteral("Sex"),     QStringLiteral("Class 1"),   QStringLiteral("Class 2"),
                                  QStringLiteral("Iron"),    QStringLiteral("Devotions"), QStringLiteral("Difficulty"),
                                  QStringLiteral("Hardcore")};
// Columns holding numbers are aligned to the right.
constexpr std::array<bool, 10> NumericColumn = {false, false, true, false, false, false, true, true, false, false};

void WriteTable(const std::vector<TCharacterRow>& rows, QTextStream& out) {
  std::vector<QStringList> lines{ColumnTitles};
  for (const TCharacterRow& row : rows) lines.push_back(CharacterRowFields(row));
  const auto numeric = [](qsizetype column) { return NumericColumn[static_cast<std::size_t>(column)]; };
  for (const QString& line : AlignedTableLines(lines, numeric)) out << line << '\n';
}

void WriteCsv(const std::vector<TCharacterRow>& rows, QTextStream& out) {
  auto writeLine = [&out](const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted.append(CsvField(field));
    out << quoted.join(QLatin1Char(',')) << "\r\n";
  };
  writeLine(ColumnTitles);
  for (const TCharacterRow& row : rows) writeLine(CharacterRowFields(row));
}

// A list row read back from its row string; a number that does not read
// counts as 0.
TCharacterRow RowFromString(const QString& rowString) {
  const QStringList fields = SplitCharacterRow(rowString);
  TCharacterRow row;
  row.Name = fields.value(0);
  row.Title = fields.value(1);
  row.Level = fields.value(2).toUInt();
  row.Sex = fields.value(3);
  row.Class1 = fields.value(4);
  row.Class2 = fields.value(5);
  row.Iron = fields.value(6).toUInt();
  row.Devotions = fields.value(7).toUInt();
  row.Difficulty = fields.value(8);
  row.Hardcore = fields.value(9);
  return row;
}

// The equipment texts under the keys of the equipment grid.
TJsonLine EquipmentJson(const TEquipment& equipment) {
  TJsonLine json;
  for (const TEquipmentSlotInfo& slot : EquipmentSlotsInDisplayOrder)
    json.Add(slot.GridKey.data(), equipment.*slot.TextField);
  return json;
}

int List(const QStringList& args, QTextStream& out, QTextStream& err) {
  const std::optional<TSaveDirArguments> parsed = ReadSaveDirArguments(args, err);
  if (!parsed) return 2;
  const QString& saveDir = parsed->SaveDir;
  const QString& format = parsed->Format;
  const TItemNameSources& sources = parsed->Sources;
  const QString mainPath = MainFolder(saveDir);
  if (!QDir(mainPath).exists()) {
    err << "quillmark-cli: no folder " << mainPath << '\n';
    return 1;
  }
  const std::optional<TItemNames> items = LoadItemNames(sources, err);
  if (!items) return 1;
  const TGatherResult gathered = GatherCharacters(mainPath, *items);
  // The workers free themselves through deferred deletion; this program runs
  // no event loop that would get to it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  for (const TGatherFailure& failure : gathered.Failures) err << failure.CharFile << ": " << failure.Message << '\n';
  std::vector<TCharacterRow> rows;
  for (const TGatheredCharacter& character : gathered.Characters) rows.push_back(RowFromString(character.Row));
  if (format == QLatin1String("json")) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      TJsonLine line = RowJson(rows[i]);
      line.AddObject("equipment", EquipmentJson(*gathered.Characters[i].Equipment));
      out << line.Text() << '\n';
    }
  } else if (format == QLatin1String("csv")) {
    WriteCsv(rows, out);
  } else {
    WriteTable(rows, out);
  }
  return gathered.Failures.empty() ? 0 : 1;
}

// The game installation's item names, one "record path=display name" line each.
int Names(const QStringList& args, QTextStream& out, QTextStream& err) {
  QString gameFolder;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const std::optional<QString> value = OptionValue(args, i, GameOption);
    if (!value || value->isEmpty()) {
      err << Usage;
      return 2;
    }
    gameFolder = *value;
  }
  if (gameFolder.isEmpty()) {
    err << Usage;
    return 2;
  }
  const std::optional<QStringList> lines = GameItemNameLines(gameFolder, err);
  if (!lines) return 1;
  for (const QString& line : *lines) out << line << '\n';
  return 0;
}

// Columns padded to their widest text, two blanks apart.
void WriteItemTable(const std::vector<TItemRow>& rows, const std::vector<int>& shown, QTextStream& out) {
  std::vector<QStringList> lines;
  QStringList titles;
  for (int column = 0; column < ItemColumnCount; ++column) titles << ItemColumnTitle(column);
  lines.push_back(titles);
  for (const int row : shown) {
    QStringList cells;
    for (int column = 0; column < ItemColumnCount; ++column) {
      cells << OnOneLine(ItemCellText(rows[static_cast<std::size_t>(row)], column));
    }
    lines.push_back(cells);
  }
  const auto stack = [](qsizetype column) { return column == icStack; };
  for (const QString& line : AlignedTableLines(lines, stack)) out << line << '\n';
}

// Every item of the save directory's characters and shared stashes.
int Items(const QStringList& args, QTextStream& out, QTextStream& err) {
  QString search;
  bool duplicates = false;
  const auto itemsOption = [&](const QStringList& AArgs, qsizetype& i) {
    if (const std::optional<QString> text = OptionValue(AArgs, i, QStringLiteral("--search"))) {
      if (text->isEmpty()) return TOptionTaken::MissingValue;
      search = *text;
      return TOptionTaken::Yes;
    }
    if (AArgs[i] != QLatin1String("--duplicates")) return TOptionTaken::No;
    duplicates = true;
    return TOptionTaken::Yes;
  };
  const std::optional<TSaveDirArguments> parsed = ReadSaveDirArguments(args, err, itemsOption);
  if (!parsed) return 2;
  const QString& saveDir = parsed->SaveDir;
  const QString& format = parsed->Format;
  const TItemNameSources& sources = parsed->Sources;
  if (!QDir(MainFolder(saveDir)).exists()) {
    err << "quillmark-cli: no folder " << MainFolder(saveDir) << '\n';
    return 1;
  }
  const std::optional<TItemNames> names = LoadItemNames(sources, err);
  if (!names) return 1;
  const TItemIndex index = BuildItemIndex(saveDir);
  for (const TItemProblem& problem : index.Problems()) err << problem.File << ": " << problem.Message << '\n';
  const std::vector<TItemRow> rows = MakeItemRows(index, TItemLookup(*names));
  std::vector<int> all(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) all[i] = static_cast<int>(i);
  const std::vector<int> shown = FilterItemRows(rows, all, TItemSearch(search, duplicates));
  if (format == QLatin1String("json")) {
    for (const int row : shown) out << QString::fromUtf8(ItemRowJson(rows[static_cast<std::size_t>(row)])) << '\n';
  } else if (format == QLatin1String("csv")) {
    out << ItemRowsCsv(rows, shown);
  } else {
    WriteItemTable(rows, shown, out);
  }
  return index.Problems().empty() ? 0 : 1;
}

}  // namespace

int RunQuillmarkCli(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr) {
  const QString command = AArguments.value(0);
  const QStringList rest = AArguments.mid(1);
  int status = 2;
  if (command == QLatin1String("inspect")) {
    status = Inspect(rest, AOut, AErr);
  } else if (command == QLatin1String("list")) {
    status = List(rest, AOut, AErr);
  } else if (command == QLatin1String("names")) {
    status = Names(rest, AOut, AErr);
  } else if (command == QLatin1String("items")) {
    status = Items(rest, AOut, AErr);
  } else {
    AErr << Usage;
  }
  AOut.flush();
  // Output that did not reach its file (a full disk, a closed pipe) is a
  // failure, not a success with nothing to show.
  if (AOut.status() != QTextStream::Ok) {
    AErr << "quillmark-cli: cannot write the output\n";
    if (status == 0) status = 1;
  }
  AErr.flush();
  return status;
}
