/*
 * Tests the window that ticks one character into or out of collection categories, which are stored
 * as INI sections in a temporary folder. Each test writes the file and runs the window modally
 * through RunWindow. A script reads or changes the check list and clicks buttons, and the test
 * then checks the file's lines, the dialog result or the recorded error messages. RunCollector
 * records the ticks before its script runs, so a test can compare what was shown with what was
 * saved. One test also opens the tree window on the saved file to read the ticks back per
 * category.
 */
#include "app/UCollections.h"
#include "app/UEditCollector.h"

#include "WindowTestSupport.h"
#include "core/platform/IniFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <map>

namespace {

class EditCollectorTest : public ::testing::Test {
protected:
  // The file lives in the fixture's QTemporaryDir, so every test starts in an empty folder and the
  // file goes away with it.
  QString CollectionsFile() const { return FDir.filePath(QStringLiteral("Collections.ini")); }

  void WriteCollections(const QStringList& ALines) { WriteTextFileLines(CollectionsFile(), ALines); }
  QStringList CollectionsLines() const { return ReadTextFileLines(CollectionsFile()); }

  // Opens the collector window for the character, lets the script work on
  // its check list, and returns what the window showed before the script ran.
  std::map<QString, bool> RunCollector(const QString& ACharacter,
                                       const std::function<void(TFEditCollector&, QListWidget&)>& AScript = {}) {
    std::map<QString, bool> shown;
    TFEditCollector window(nullptr, nullptr);
    window.SetCollectionsFile(CollectionsFile());
    window.SetCharacter(ACharacter);
    RunWindow(window, [&] {
      auto* list = window.findChild<QListWidget*>(QStringLiteral("clbCollections"));
      // The ticks are read before the script runs, so clicks made by the script never change the
      // returned map. The map is keyed by item text, so two categories with the same title would
      // collapse into one entry.
      for (int i = 0; i < list->count(); ++i) shown[list->item(i)->text()] = list->item(i)->checkState() == Qt::Checked;
      // With the default empty script, RunWindow closes the window by its close box.
      if (AScript) AScript(window, *list);
    });
    return shown;
  }

  static void Tick(QListWidget& AList, const QString& ACategory, bool ATicked) {
    // Exactly one item must carry this exact text. A failing ASSERT in this void helper only
    // returns from Tick, so the test is marked failed while the rest of the script still runs.
    const QList<QListWidgetItem*> found = AList.findItems(ACategory, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << ACategory.toStdString();
    found.first()->setCheckState(ATicked ? Qt::Checked : Qt::Unchecked);
  }

  static void Click(TFEditCollector& AWindow, const char* AButton) {
    // Button names are passed exactly as the form names its objects, "bynSave" included.
    AWindow.findChild<QPushButton*>(QLatin1String(AButton))->click();
  }

  QTemporaryDir FDir;
};

TEST_F(EditCollectorTest, TicksTheCategoriesWhereTheCharacterIsAKeyWhateverItsCaseOrValue) {
  // Category order follows the file, not the alphabet. The key match ignores case ("ROSA", "rosa")
  // and value ("yes" or "1"), while "Rosalind" is a different key and stays unticked.
  WriteCollections({"[Amulets]", "ROSA=yes", "[Hand Made]", "Bob=1", "[Rings]", "rosa=1", "[Medals]", "Rosalind=1"});
  QStringList order;
  const auto shown = RunCollector(QStringLiteral("Rosa"), [&](TFEditCollector& window, QListWidget& list) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Rosa Collections"));
    for (int i = 0; i < list.count(); ++i) order.append(list.item(i)->text());
  });
  EXPECT_EQ(order, QStringList({"Amulets", "Hand Made", "Rings", "Medals"}));
  EXPECT_EQ(shown,
            (std::map<QString, bool>{{"Amulets", true}, {"Hand Made", false}, {"Rings", true}, {"Medals", false}}));
}

TEST_F(EditCollectorTest, SavedTicksAppearInTheTreeUnderEachCategory) {
  CreateDefaultCollections(CollectionsFile());
  RunCollector(QStringLiteral("Rosa"), [](TFEditCollector& window, QListWidget& list) {
    Tick(list, QStringLiteral("Rings"), true);
    Tick(list, QStringLiteral("Medals"), true);
    Click(window, "bynSave");
    EXPECT_FALSE(window.isVisible());
    // Saving accepts the dialog and hides it before RunWindow's own close would run.
    EXPECT_EQ(window.result(), QDialog::Accepted);
  });
  const TIniFile ini(CollectionsFile());
  // A save writes "1" as the value under the character's key in each ticked section.
  EXPECT_EQ(ini.ReadString(QStringLiteral("Rings"), QStringLiteral("Rosa"), QString()), QStringLiteral("1"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Medals"), QStringLiteral("Rosa"), QString()), QStringLiteral("1"));
  // The section count is read after the save, so a save that added or dropped a section would show
  // here.
  EXPECT_EQ(ini.ReadSections().size(), 26);

  QStringList collectors;
  TFCollections tree(nullptr, nullptr);
  tree.SetCollectionsFile(CollectionsFile());
  RunWindow(tree, [&] {
    auto* view = tree.findChild<QTreeWidget*>(QStringLiteral("tvCollections"));
    // Only top-level items with children add entries, so categories that nobody collects
    // contribute nothing, whether or not the tree shows them.
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
      for (int k = 0; k < view->topLevelItem(i)->childCount(); ++k) {
        collectors.append(view->topLevelItem(i)->text(0) + QLatin1Char('/') + view->topLevelItem(i)->child(k)->text(0));
      }
    }
  });
  EXPECT_EQ(collectors, QStringList({"Medals/Rosa", "Rings/Rosa"}));
}

TEST_F(EditCollectorTest, UntickingRemovesOnlyThatCharactersKey) {
  // The character's key "rOSA=yes" differs in case yet is still found. Its neighbours and the same
  // character's key in another section must survive unchanged.
  WriteCollections({"[Rings]", "Bob=1", "rOSA=yes", "Zed=1", "[Medals]", "Rosa=1"});
  RunCollector(QStringLiteral("Rosa"), [](TFEditCollector& window, QListWidget& list) {
    Tick(list, QStringLiteral("Rings"), false);
    Click(window, "bynSave");
  });
  // The comparison is line by line, so the order and spelling of the remaining keys are kept
  // exactly.
  EXPECT_EQ(CollectionsLines(), QStringList({"[Rings]", "Bob=1", "Zed=1", "[Medals]", "Rosa=1"}));
}

TEST_F(EditCollectorTest, CancelAndTheCloseBoxWriteNothing) {
  const QStringList before = {"[Rings]", "Rosa=yes", "[Medals]"};
  // Each closer pairs a name, used only in failure messages, with one way of shutting the window.
  const std::pair<const char*, std::function<void(TFEditCollector&)>> closers[] = {
      {"Cancel", [](TFEditCollector& window) { Click(window, "btnCancel"); }},
      {"close box", [](TFEditCollector& window) { window.close(); }},
  };
  for (const auto& closer : closers) {
    // Named copies: lambdas cannot capture structured bindings under clang 14.
    const char* const name = closer.first;
    const auto& closeWindow = closer.second;
    // The file is rewritten on each pass so the second closer starts from the same lines as the
    // first.
    WriteCollections(before);
    RunCollector(QStringLiteral("Rosa"), [&](TFEditCollector& window, QListWidget& list) {
      Tick(list, QStringLiteral("Rings"), false);
      Tick(list, QStringLiteral("Medals"), true);
      closeWindow(window);
      // Cancel and the close box both leave the dialog Rejected.
      EXPECT_EQ(window.result(), QDialog::Rejected) << name;
    });
    // Ticks changed before closing must not reach the file.
    EXPECT_EQ(CollectionsLines(), before) << name;
  }
}

// A name that would be read back as another key, a section, a comment or
// extra lines is refused rather than written.
TEST_F(EditCollectorTest, NamesThatCannotBeStoredAreRefusedAndNothingIsWritten) {
  // The empty name is refused in the same way as the names with an equals sign, brackets, a
  // leading semicolon, a leading blank or a line break.
  const QString names[] = {"Ro=sa", "[Rosa]", ";Rosa", " Rosa", "Rosa\r\n[Rings]", ""};
  for (const QString& name : names) {
    WriteCollections({"[Rings]", "[Medals]", "Bob=1"});
    // The recorder is made inside the loop, so each name's message count starts at zero.
    TGeneralErrors errors;
    RunCollector(name, [](TFEditCollector& window, QListWidget& list) {
      Tick(list, QStringLiteral("Rings"), true);
      Click(window, "bynSave");
    });
    EXPECT_EQ(CollectionsLines(), QStringList({"[Rings]", "[Medals]", "Bob=1"})) << name.toStdString();
    // Each refused name yields exactly one message.
    EXPECT_EQ(errors.Messages.size(), 1) << name.toStdString();
  }
}

TEST_F(EditCollectorTest, AFailedWriteIsReportedWithTheFilePath) {
  const QString folder = FDir.filePath(QStringLiteral("Notes"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString file = folder + QStringLiteral("/Collections.ini");
  WriteTextFileLines(file, {"[Rings]"});
  TGeneralErrors errors;
  TFEditCollector window(nullptr, nullptr);
  window.SetCollectionsFile(file);
  window.SetCharacter(QStringLiteral("Rosa"));
  RunWindow(window, [&] {
    Tick(*window.findChild<QListWidget*>(QStringLiteral("clbCollections")), QStringLiteral("Rings"), true);
    // The folder is removed after the window has read the file, so only the save's write can fail.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    Click(window, "bynSave");
  });
  // ASSERT comes first so that first() is never called on an empty list.
  ASSERT_EQ(errors.Messages.size(), 1);
  EXPECT_TRUE(errors.Messages.first().contains(file));
}

}  // namespace
