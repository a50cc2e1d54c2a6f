// The header strip: sections, column widths, resizing limits and clicks.
#include "ListBoxFixtures.h"

#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QHeaderView>

namespace {

QPoint SectionCentre(const QHeaderView& AHeader, int ASection) {
  return {AHeader.sectionViewportPosition(ASection) + AHeader.sectionSize(ASection) / 2, AHeader.height() / 2};
}

std::vector<int> GridWidths(const TDelimitedListBox& AList) {
  std::vector<int> widths;
  for (int col = 0; col < AList.Grid()->ColCount(); ++col) widths.push_back(AList.Grid()->ColWidth(col));
  return widths;
}

}  // namespace

TEST(ListBoxHeader, TheStripShowsTheSectionsAndTheGridTakesTheirWidths) {
  auto list = MakeCharacterListBox();
  const QHeaderView& header = *list->HeaderStrip();
  // Each of the ten sections is checked against its entry in kCharacterSections by index, both for
  // caption text and for width.
  ASSERT_EQ(header.count(), 10);
  for (int index = 0; index < 10; ++index) {
    const TSectionSpec& section = kCharacterSections[index];
    EXPECT_EQ(header.model()->headerData(index, Qt::Horizontal).toString(), QString::fromLatin1(section.Caption));
    EXPECT_EQ(header.sectionSize(index), section.Width);
  }
  EXPECT_EQ(header.model()->headerData(kIronColumn, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignRight | Qt::AlignVCenter));
  // The whole vector is compared, so a missing or extra grid column fails here as well as a wrong
  // width.
  EXPECT_EQ(GridWidths(*list), (std::vector<int>{150, 120, 50, 50, 120, 120, 80, 70, 70, 5000}));
  EXPECT_EQ(list->Grid()->RowCount(), 1);  // the blank row of an empty list
}

TEST(ListBoxHeader, HeightAndVisibilityLayOutTheGrid) {
  auto list = MakeCharacterListBox();
  list->SetHeaderHeight(24);
  EXPECT_EQ(list->HeaderStrip()->height(), 24);
  // The grid sits directly under the strip inside contentsRect, so its top is the contents top
  // plus the header height; hiding the strip moves it up to the contents top, and showing it again
  // restores the 24-pixel offset.
  EXPECT_EQ(list->Grid()->y(), list->contentsRect().top() + 24);
  list->SetHeaderVisible(false);
  EXPECT_TRUE(list->HeaderStrip()->isHidden());
  EXPECT_EQ(list->Grid()->y(), list->contentsRect().top());
  list->SetHeaderVisible(true);
  EXPECT_EQ(list->Grid()->y(), list->contentsRect().top() + 24);
  QFont tahoma(QStringLiteral("Tahoma"), 8);
  list->SetHeaderFont(tahoma);
  EXPECT_EQ(list->HeaderFont().family(), QStringLiteral("Tahoma"));
}

TEST(ListBoxHeader, DraggingASectionResizesItsColumnAtOnce) {
  auto list = MakeCharacterListBox();
  list->HeaderStrip()->resizeSection(2, 75);  // as a drag of its edge does
  EXPECT_EQ(list->HeaderSection(2).Width, 75);
  EXPECT_EQ(list->Grid()->ColWidth(2), 75);
  // The iron column starts after columns 0 to 5 with column 2 now 75 wide: 150 + 120 + 75 + 50 +
  // 120 + 120 = 635.
  EXPECT_EQ(list->Grid()->CellRect(kIronColumn, 0).x(), 150 + 120 + 75 + 50 + 120 + 120);
}

TEST(ListBoxHeader, FixedColumnsCannotBeDragged) {
  auto list = MakeCharacterListBox();
  list->SetResizableColumns(false);
  EXPECT_EQ(list->HeaderStrip()->sectionResizeMode(0), QHeaderView::Fixed);
  // With Fixed mode the requested 99 must not stick anywhere: the section spec, the header strip
  // and the grid are all expected to keep 50.
  list->HeaderStrip()->resizeSection(2, 99);
  EXPECT_EQ(list->HeaderSection(2).Width, 50);
  EXPECT_EQ(list->HeaderStrip()->sectionSize(2), 50);
  EXPECT_EQ(list->Grid()->ColWidth(2), 50);

  list->SetResizableColumns(true);
  EXPECT_EQ(list->HeaderStrip()->sectionResizeMode(0), QHeaderView::Interactive);
  list->HeaderStrip()->resizeSection(2, 99);
  EXPECT_EQ(list->Grid()->ColWidth(2), 99);
}

TEST(ListBoxHeader, ColumnZeroStaysWideEnoughForTheIndicatorImage) {
  auto list = std::make_unique<TRecordingListBox>();
  TImageList images(20, 12);
  list->SetIndicators(true);
  list->SetIndicatorImages(&images);
  list->AddHeaderSection({QStringLiteral("Name"), 80, TDelimitedListModel::taLeftJustify});
  list->AddHeaderSection({QStringLiteral("Level"), 80, TDelimitedListModel::taLeftJustify});
  list->Loaded();

  // With the image list built as (20, 12), a request for 10 on column 0 is expected to end at 25
  // in the spec, the strip and the grid alike.
  list->HeaderStrip()->resizeSection(0, 10);
  EXPECT_EQ(list->HeaderSection(0).Width, 25);
  EXPECT_EQ(list->HeaderStrip()->sectionSize(0), 25);
  EXPECT_EQ(list->Grid()->ColWidth(0), 25);
  list->HeaderStrip()->resizeSection(1, 10);  // other columns have no such minimum
  EXPECT_EQ(list->Grid()->ColWidth(1), 10);
}

TEST(ListBoxHeader, AnImageListDestroyedElsewhereIsForgotten) {
  TRecordingListBox list;
  auto* images = new TImageList(16, 16);
  list.SetIndicatorImages(images);
  // The image list is deleted while the list still holds it, and the list must notice and drop its
  // reference.
  delete images;
  EXPECT_EQ(list.IndicatorImages(), nullptr);
}

TEST(ListBoxHeader, AClickSortsWhenAllowedAndReturnsTheFocusToTheRows) {
  struct Case {
    const char* Name;
    bool AllowSorting;
    bool HandlerHandles;
    bool Sorted;
  };
  const Case cases[] = {
      {"sorting allowed", true, false, true},
      {"sorting not allowed", false, false, false},
      {"handled by OnHeaderClick", true, true, false},
  };
  // Each case builds a fresh list and window, so handlers, sort order and focus from one case
  // cannot leak into the next.
  for (const Case& c : cases) {
    auto list = MakeCharacterListBox();
    list->Items().AddStrings(SampleCharacterRows());
    list->SetAllowSorting(c.AllowSorting);
    TListWindow window(std::move(list));
    ASSERT_TRUE(window.Active);
    // Focus goes to the edit first, so the final Focused check proves the header click hands the
    // focus back to the rows.
    window.Edit->setFocus();
    QStringList log;
    window.List->SetOnHeaderClick([&](TDelimitedListModel* ASender, int AColumn, bool& AHandled) {
      EXPECT_EQ(ASender, static_cast<TDelimitedListModel*>(window.List));
      log << QStringLiteral("header %1").arg(AColumn);
      // Setting AHandled suppresses the sort even though sorting is allowed, which is the third
      // case.
      AHandled = c.HandlerHandles;
    });
    window.List->SetBeforeSort([&](TDelimitedListModel*) { log << "before"; });
    window.List->SetAfterSort([&](TDelimitedListModel*) { log << "after"; });

    QHeaderView* header = window.List->HeaderStrip();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, SectionCentre(*header, kIronColumn));

    // Column 6 is the iron column; a sort wraps itself in the before and after handlers, and
    // without a sort only the header handler logs.
    const QStringList expected = c.Sorted ? QStringList{"header 6", "before", "after"} : QStringList{"header 6"};
    EXPECT_EQ(log, expected) << c.Name;
    // Row 0 changes from Ann to Dorn only when the rows were sorted by the iron column.
    EXPECT_EQ(window.List->GetField(0, 0), c.Sorted ? QStringLiteral("Dorn") : QStringLiteral("Ann")) << c.Name;
    EXPECT_TRUE(window.List->Focused()) << c.Name;
  }
}
