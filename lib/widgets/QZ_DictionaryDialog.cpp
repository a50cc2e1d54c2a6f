/*
 * Runs an interactive spell check over a QPlainTextEdit. It walks a local copy of the text word by
 * word and asks the dictionary about each word. For each unknown word it selects the word in the
 * control and runs one reused TCorrectionDialog. Replacements are made in both the copy and the
 * control, so the offsets of the two stay in step, and Add to Custom also hands the replacement to
 * the dictionary.
 */
#include "widgets/QZ_DictionaryDialog.h"

#include "core/QZ_Dictionary.h"
#include "core/platform/TextCompare.h"
#include "widgets/DialogSeam.h"
#include "widgets/QZ_CorrectionDialog.h"

#include <QPalette>
#include <QPlainTextEdit>

namespace {

// Fixed pixel geometry handed to the correction dialog: its width, client height, box and list
// sizes, and the button positions.
const TCorrectionDialog::TLayout kDialogLayout{.Width = 260,
                                               .ClientHeight = 258,
                                               .BoxWidth = 240,
                                               .ListHeight = 188,
                                               .ButtonTop = 228,
                                               .ButtonWidth = 80,
                                               .IgnoreLeft = 6,
                                               .ChangeLeft = 87,
                                               .AddLeft = 169,
                                               .AddWidth = 80};

bool IsWordLetter(QChar c) {
  // Digits, hyphens and non-ASCII letters end a word, so "don't" is one word but "re-use" is two.
  return c == QLatin1Char('\'') || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
         (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

qsizetype NextLetter(const QString& AText, qsizetype AFrom) {
  while (AFrom < AText.size() && !IsWordLetter(AText[AFrom])) ++AFrom;
  // Returns AText.size() when no letter follows AFrom.
  return AFrom;
}

}  // namespace

TDictionaryDialog::TDictionaryDialog(TDictionary& ADictionary)
    : FDictionary(ADictionary), FColor(QPalette().color(QPalette::Active, QPalette::Base)) {}

int TDictionaryDialog::SpellCheckDialog(QPlainTextEdit* AMemo) {
  QString text = AMemo->toPlainText();
  if (text.isEmpty()) return 0;

  TSelectionShownScope selectionShown(AMemo);
  TCorrectionDialog dialog(kDialogLayout, FFont, FColor, nullptr);
  QObject::connect(&dialog, &TCorrectionDialog::AddToCustomClicked, &dialog,
                   [&dialog] { dialog.done(TCorrectionDialog::anAddToCustom); });

  int count = 0;
  qsizetype position = NextLetter(text, 0);
  do {
    const qsizetype start = position;
    while (position < text.size() && IsWordLetter(text[position])) ++position;
    const QString word = text.mid(start, position - start);
    TStringList suggestions;
    if (!FDictionary.SpellCheck(word, &suggestions)) {
      dialog.Offer(word, suggestions.ToStringList());
      SelectTextRange(AMemo, start, word.size());
      const int answer = DialogSeam::Exec(dialog);
      // Any answer other than these leaves position at the word's end, which skips the word.
      if (answer == TCorrectionDialog::anClosed) break;
      if (answer == TCorrectionDialog::anChange || answer == TCorrectionDialog::anAddToCustom) {
        const QString replacement = dialog.Replacement();
        if (replacement != word) {
          // A replacement equal to the word changes neither the copy nor the control.
          text.replace(start, word.size(), replacement);
          ReplaceSelectedText(AMemo, replacement);
        }
        // The count goes up only when SameTextAscii reports the replacement as differing from the
        // word.
        if (!SameTextAscii(replacement, word)) ++count;
        if (answer == TCorrectionDialog::anAddToCustom) FDictionary.AddCustom(replacement);
        // Resumes after the replacement, so its own letters are not checked again: start 10 and
        // "teh" changed to "the" continue from 13.
        position = start + replacement.size();
      }
    }
    position = NextLetter(text, position);
  } while (position < text.size());
  return count;
}
