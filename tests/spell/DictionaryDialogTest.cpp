/*
 * Drives TDictionaryDialog::SpellCheckDialog over a QPlainTextEdit, with a DialogScript answering
 * each correction dialog in turn and recording the words, selections and messages it saw. The
 * fixture declares its ScopedDataFolder first, so the custom-word file is redirected before the
 * TDictionary is built, and the dialog works on that dictionary. Each test checks the returned
 * change count against the edited text, the custom file or the dialog's layout.
 */
#include "widgets/QZ_DictionaryDialog.h"

#include "DialogScript.h"
#include "ScopedDataFolder.h"
#include "core/QZ_Dictionary.h"
#include "core/platform/TextFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QPlainTextEdit>

using ::testing::ElementsAre;
using Answer = DialogScript::Answer;

namespace {

class DictionaryDialogTest : public ::testing::Test {
protected:
  ScopedDataFolder FData;
  TDictionary FDictionary;
  TDictionaryDialog FDialog{FDictionary};
  QPlainTextEdit FMemo;
};

TEST_F(DictionaryDialogTest, ChangesCountOnlyWhenTheWordDiffersBeyondCase) {
  FMemo.setPlainText(QStringLiteral("Teh cat's blorft, teh end"));
  DialogScript script(
      {{Answer::Change, QStringLiteral("teh")}, {Answer::AddToCustom}, {Answer::Change, {}, QStringLiteral("the")}},
      &FMemo);
  // Teh becomes teh, a change of case only, so it is not counted; blorft is added to the custom
  // words; teh becomes the by picking that suggestion, the one counted change.
  EXPECT_EQ(FDialog.SpellCheckDialog(&FMemo), 1);

  // The apostrophe belongs to words here, and cat's is judged by cat.
  EXPECT_THAT(script.Words, ElementsAre(QStringLiteral("Teh"), QStringLiteral("blorft"), QStringLiteral("teh")));
  EXPECT_EQ(script.Words, script.Selections);
  EXPECT_EQ(FMemo.toPlainText(), QStringLiteral("teh cat's blorft, the end"));
  EXPECT_EQ(ReadFileBytes(FData.CustomFile()), QByteArray("blorft\r\n"));
  EXPECT_TRUE(script.Messages.isEmpty());
}

TEST_F(DictionaryDialogTest, CloseBoxEndsTheCheckAndEmptyTextShowsNothing) {
  FMemo.setPlainText(QStringLiteral("Tahe x tahe"));
  {
    // The block ends this script, and with it the check that every answer was used, before the
    // next script is made.
    DialogScript script({{Answer::Change, QStringLiteral("Take")}, {Answer::CloseBox}}, &FMemo);
    EXPECT_EQ(FDialog.SpellCheckDialog(&FMemo), 1);
    EXPECT_EQ(script.Words.size(), 2u);
  }
  EXPECT_EQ(FMemo.toPlainText(), QStringLiteral("Take x tahe"));

  FMemo.clear();
  // With no answers scripted, any dialog shown would fail, so empty text must open none and count
  // 0.
  DialogScript none({}, &FMemo);
  EXPECT_EQ(FDialog.SpellCheckDialog(&FMemo), 0);
}

TEST_F(DictionaryDialogTest, Layout) {
  FMemo.setPlainText(QStringLiteral("Teh"));
  DialogScript script(std::vector<Answer>{{Answer::Escape}});
  EXPECT_EQ(FDialog.SpellCheckDialog(&FMemo), 0);
  ASSERT_EQ(script.Shapes.size(), 1u);
  const DialogScript::Shape& shape = script.Shapes[0];
  EXPECT_EQ(shape.Title, QStringLiteral("Spell Check"));
  EXPECT_EQ(shape.Client.height(), 258);
  EXPECT_EQ(shape.Edit.topLeft(), QPoint(8, 8));
  EXPECT_EQ(shape.Edit.width(), 240);
  EXPECT_EQ(shape.List, QRect(8, 32, 240, 188));
  EXPECT_EQ(shape.Ignore, QRect(6, 228, 80, 25));
  EXPECT_EQ(shape.Change, QRect(87, 228, 80, 25));
  // At least the designed 80 pixels, and as wide as its caption needs.
  EXPECT_EQ(shape.Add.topLeft(), QPoint(169, 228));
  EXPECT_EQ(shape.Add.width(), std::max(80, QPushButton(QStringLiteral("Add to Custom")).sizeHint().width()));
  EXPECT_LE(shape.Add.right(), shape.Client.width());
}

}  // namespace
