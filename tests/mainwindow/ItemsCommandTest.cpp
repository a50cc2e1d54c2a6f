// The Items window from the main window: Ctrl+I and its button open it with
// the items of the last refresh, a refresh updates it, an unreadable shared
// stash is named in the status bar, and double-clicking a character's item
// selects that character in the list.
#include "ItemsWindowDriver.h"
#include "MainWindowFixture.h"

#include "writers/stash/StashWriter.h"

#include <QLineEdit>

namespace {

TGdcSave Holding(const QString& AName, const QByteArray& ABase) {
  TGdcSave save;
  save.Name = AName;
  save.Bags = {TGdcBag()};
  save.Bags[0].Items.push_back({MakeItem(ABase), 0, 0});
  return save;
}

}  // namespace

TEST_F(MainWindowTest, CtrlIOpensTheItemsOfTheLastRefreshAndDoubleClickSelectsTheCharacter) {
  WriteCharacter(Holding("Ann", "records/items/gearaccessories/rings/a_ring.dbr"));
  WriteCharacter(Holding("Bob", "records/items/gearweapons/b_sword.dbr"));
  WriteFileBytesAtomic(SaveDir() + "transfer.gst", WriteGst(MakeSharedStash(99, {1})));
  ChooseSaveDir();
  Start();
  EXPECT_EQ(Window->StatusPanelText(TFMain::spMessage), "transfer.gst skipped: Unknown shared stash version 99");
  EXPECT_EQ(List().RowCount(), 2) << "the characters stay";
  ClickRow("Ann");

  QTest::keyClick(Window.get(), Qt::Key_I, Qt::ControlModifier);
  TFItems* items = Window->ItemsWindow();
  ASSERT_NE(items, nullptr);
  EXPECT_TRUE(items->isVisible());
  EXPECT_EQ(items->windowTitle(), "Items");
  EXPECT_EQ(ItemsColumn(*items, icOwner), (QStringList{"Ann", "Bob"}));

  QTest::keyClicks(items->SearchBox(), "sword");
  ASSERT_EQ(ItemsColumn(*items, icOwner), QStringList{"Bob"});
  DoubleClickItemRow(*items, 0);
  EXPECT_EQ(List().GetField(List().ItemIndex(), 0), "Bob");
  EXPECT_EQ(NoteHeader(), "Bob - Notes");

  // A refresh brings the window up to date and keeps its search.
  WriteCharacter(Holding("Cid", "records/items/gearweapons/c_sword.dbr"));
  Click("btnRefresh");
  EXPECT_EQ(ItemsColumn(*items, icOwner), (QStringList{"Bob", "Cid"}));
  Click("btnItems");
  EXPECT_EQ(Window->ItemsWindow(), items) << "the button brings the same window up";
}

// The status bar's stash notice goes once the stash reads again, and an Items
// window closed meanwhile shows the latest refresh when it is opened again.
TEST_F(MainWindowTest, TheStashNoticeGoesWhenItReadsAndAReopenedItemsWindowIsCurrent) {
  WriteCharacter(Holding("Ann", "records/items/gearaccessories/rings/a_ring.dbr"));
  WriteFileBytesAtomic(SaveDir() + "transfer.gst", WriteGst(MakeSharedStash(99, {1})));
  ChooseSaveDir();
  Start();
  EXPECT_EQ(Window->StatusPanelText(TFMain::spMessage), "transfer.gst skipped: Unknown shared stash version 99");
  Click("btnItems");
  TFItems* items = Window->ItemsWindow();
  ASSERT_NE(items, nullptr);
  items->close();

  WriteFileBytesAtomic(SaveDir() + "transfer.gst", WriteGst(MakeSharedStash(11, {1})));
  WriteCharacter(Holding("Bob", "records/items/gearweapons/b_sword.dbr"));
  Click("btnRefresh");
  EXPECT_EQ(Window->StatusPanelText(TFMain::spMessage), "");
  Click("btnItems");
  EXPECT_TRUE(items->isVisible());
  EXPECT_EQ(ItemsColumn(*items, icOwner), (QStringList{"Ann", "Bob", "Shared stash"}));
}
