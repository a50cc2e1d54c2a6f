/*
 * Implements a plain-text editor window: a QPlainTextEdit with a menu bar, a context menu, a
 * toolbar that stays hidden until shown, and a five-panel status bar, plus find, sort, case
 * toggle, printing and spell checking. The constructor builds the controls, the spell checker and
 * the printer. Callers then configure the window through the Set and Apply methods, and the first
 * program-initiated show loads the text from the shared TEditData and turns on the change handler.
 * Edits pass through MemoChange, which keeps Saved, FEditData->Modified and the status panels in
 * step. The file commands move those flags through PromptSaveChanges, WriteText and MarkSaved, and
 * closing writes the size, font, wrap mode and lines back to TEditData unless the user declines to
 * leave unsaved changes.
 */
#include "widgets/QZ_EditorForm.h"

#include "core/QZ_WrapText.h"
#include "core/platform/Errors.h"
#include "core/platform/GeneralError.h"
#include "core/platform/TextCompare.h"
#include "core/platform/TextFile.h"
#include "widgets/DialogSeam.h"
#include "widgets/QZ_CentreOnScreen.h"
#include "widgets/QZ_CorrectionDialog.h"
#include "widgets/QZ_Dialog.h"
#include "widgets/QZ_EditorImages.h"
#include "widgets/QZ_FindDialog.h"
#include "widgets/QZ_KwikPrint.h"
#include "widgets/QZ_PaletteColor.h"
#include "widgets/QZ_PlaceClear.h"
#include "widgets/QZ_SpellChk.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Pixel widths of the status panels, indexed by the panel constants. The array is sized by
// PanelCount, so a new panel needs a width here.
constexpr int kPanelWidths[TEditTextForm::PanelCount] = {100, 100, 100, 100, 50};
// Width of every toolbar separator frame. ApplyOptions narrows FSep to 1 when no option is given.
constexpr int kSeparatorWidth = 8;

// Shown in the Modified panel while the document's own modified flag is set.
const QString kModifiedText = QStringLiteral("Modified");
// Shown in the Saved panel by MarkSaved and cleared by the next edit.
const QString kSavedText = QStringLiteral("Saved");

// The text with its paragraph and line separators as "\n"; unlike
// toPlainText it keeps non-breaking spaces as typed. Positions match the
// document's own.
QString DocumentText(const QTextDocument& ADocument) {
  QString text = ADocument.toRawText();
  for (QChar& c : text) {
    // One character is swapped for one, so every index in the result is also a document position.
    // FindDialog1Find relies on this when it selects a match by its index.
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
  }
  return text;
}

// Every line followed by a line break, as the text area holds a document.
QString LinesToText(const QStringList& ALines) {
  QString text;
  for (const QString& line : ALines) {
    text += line;
    // Each line, the last included, gets a trailing break, so {"a", "b"} becomes "a\nb\n".
    text += u'\n';
  }
  return text;
}

// Letters, digits and underscore count as word characters for the whole-word test.
bool IsWordCharacter(QChar AChar) { return AChar.isLetterOrNumber() || AChar == u'_'; }

// A match is a whole word when the characters on both sides are non-word characters or lie outside
// the text. For "cat" found at 3 in "concat.", the preceding 'n' is a word character, so the test
// fails.
bool IsWholeWord(const QString& AText, qsizetype AStart, qsizetype ALength) {
  const qsizetype end = AStart + ALength;
  const bool startsWord = AStart == 0 || !IsWordCharacter(AText[AStart - 1]);
  const bool endsWord = end >= AText.size() || !IsWordCharacter(AText[end]);
  return startsWord && endsWord;
}

// The first match of AWhat lying wholly inside [AFrom, ATo), or -1.
qsizetype FindInRange(const QString& AText, const QString& AWhat, qsizetype AFrom, qsizetype ATo, bool AMatchCase,
                      bool AWholeWord) {
  if (AWhat.isEmpty() || AFrom < 0) return -1;
  const Qt::CaseSensitivity sensitivity = AMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // The loop condition keeps a match's end inside the range: from + size must not pass ATo.
  for (qsizetype from = AFrom; from + AWhat.size() <= ATo; ++from) {
    const qsizetype match = AText.indexOf(AWhat, from, sensitivity);
    // indexOf searches up to the end of the text. A first match that ends past ATo means every
    // later match does too, so the search stops there.
    if (match < 0 || match + AWhat.size() > ATo) return -1;
    if (!AWholeWord || IsWholeWord(AText, match, AWhat.size())) return match;
    // After a match that is not a whole word, the search resumes one character past its start,
    // because the loop's ++from follows. For "an" in "pan an", the match at 1 fails the test, the
    // search restarts at 2, finds 4, and returns 4.
    from = match;
  }
  return -1;
}

// Only 'A' to 'Z' count. btnUpperClick tests the first selected character with this to pick the
// direction of the change.
bool IsAsciiCapital(QChar AChar) { return AChar >= u'A' && AChar <= u'Z'; }

// Changes only the letters A to Z and a to z.
QString AsciiCase(const QString& AText, bool AToLower) {
  QString result = AText;
  for (QChar& c : result) {
    // Adding 32 maps 'A' (65) to 'a' (97). Letters outside ASCII, accented ones included, are left
    // as they are.
    if (AToLower && IsAsciiCapital(c)) c = QChar(c.unicode() + 32);
    if (!AToLower && c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  }
  return result;
}

// Replaces the text of one line of the document, its line break kept.
void ReplaceBlockText(QTextDocument& ADocument, int ABlockNumber, const QString& AText) {
  // A block's length includes its trailing separator, so ending the selection at length - 1 leaves
  // the line break in place.
  const QTextBlock block = ADocument.findBlockByNumber(ABlockNumber);
  QTextCursor cursor(&ADocument);
  cursor.setPosition(block.position());
  cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
  cursor.insertText(AText);
}

}  // namespace

// The window gets no Qt parent. Its tie to AOwner is only the destroyed connection below, and
// FEditData must outlive the form, since FormShow and FormClose use it.
TEditTextForm::TEditTextForm(QObject* AOwner, bool AIsModal, TEditData* AEditData)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint),
      FIsModal(AIsModal),
      FEditData(AEditData) {
  setObjectName(QStringLiteral("EditTextForm"));
  setWindowTitle(QStringLiteral("EditTextForm"));
  // A non-modal window is a top-level window of its own; its owner only frees it.
  if (!FIsModal) setAttribute(Qt::WA_DeleteOnClose);
  // The form deletes itself when its owner is destroyed. Because the form is the connection's
  // context object, Qt drops the connection if the form goes first.
  if (AOwner != nullptr) connect(AOwner, &QObject::destroyed, this, [this] { delete this; });
  // All three builders run before any configuration method. Those methods reach into the toolbar
  // actions, the menu items, the spell checker and the printer.
  CreateControls();
  CreateSpellChecker();
  CreatePrinter();
  // Initial client size. SetOuterSize replaces it when the caller restores a saved size.
  resize(542, 426);
}

QFont TEditTextForm::DefaultTextFont() {
  // The monospace style hint lets Qt substitute a fixed-pitch font when this family is missing.
  // Font1Click then shows the family that is really in use.
  QFont font(QStringLiteral("Courier New"), 9);
  font.setStyleHint(QFont::Monospace);
  return font;
}

TEditTextForm::~TEditTextForm() {
  // The shared open-form pointer is cleared only while it still names this form, so another
  // registered form is left alone.
  if (OpenEditTextForm() == this) SetOpenEditTextForm(nullptr);
}

// ---------------------------------------------------------------- building

void TEditTextForm::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  // With no margins and no spacing, the menu, toolbar, text area and status bar sit edge to edge.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("MainMenu1"));
  layout->setMenuBar(menuBar);

  FMemo = new QPlainTextEdit(this);
  FMemo->setObjectName(QStringLiteral("Memo"));
  FMemo->setFont(DefaultTextFont());
  FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FMemo->setContextMenuPolicy(Qt::CustomContextMenu);
  // Routes the text area's key events through eventFilter, so the menu keys and Ctrl+A are handled
  // before the editor sees them.
  FMemo->installEventFilter(this);
  // Gated by FMemoChangeAttached, so programmatic loads and rewrites (FormShow, Sort1Click,
  // WordWrap1Click) can bracket themselves with DetachMemoChange and AttachMemoChange and skip
  // MemoChange.
  connect(FMemo, &QPlainTextEdit::textChanged, this, [this] {
    if (FMemoChangeAttached) MemoChange();
  });
  connect(FMemo, &QPlainTextEdit::selectionChanged, this, &TEditTextForm::MemoSelectionChange);
  // A caret move without a selection emits only cursorPositionChanged, so both signals drive the
  // handler to keep the Line and Col panels current.
  connect(FMemo, &QPlainTextEdit::cursorPositionChanged, this, &TEditTextForm::MemoSelectionChange);
  connect(FMemo, &QWidget::customContextMenuRequested, this, &TEditTextForm::ShowPopupMenu);

  CreateMainMenu(menuBar);
  CreatePopupMenu();
  CreateToolBar();

  // Widgets stack top to bottom in the order they are added. Only the text area has stretch 1, so
  // it takes all the extra height.
  layout->addWidget(FToolbar);
  layout->addWidget(FMemo, 1);
  layout->addWidget(CreateStatusBar());

  FFindDialog = new TFindDialog(this);
  FFindDialog->setObjectName(QStringLiteral("FindDialog1"));
  // The dialog lives as long as the form, so its text and options carry over between searches. Its
  // FindNext signal runs each search.
  connect(FFindDialog, &TFindDialog::FindNext, this, &TEditTextForm::FindDialog1Find);
}

// The action is owned by the form, and the member-function pointer is connected to triggered.
QAction* TEditTextForm::MakeAction(const char* AName, const QString& AText, void (TEditTextForm::*AHandler)()) {
  auto* action = new QAction(AText, this);
  action->setObjectName(QString::fromLatin1(AName));
  connect(action, &QAction::triggered, this, AHandler);
  return action;
}

// The shortcut is shown in the menu only; the window matches the keys itself
// (DispatchMenuKey), so that hidden items keep their keys and the text area
// never sees them.
QAction* TEditTextForm::AddMenuItem(QMenu* AMenu, const char* AName, const QString& ACaption,
                                    const QKeySequence& AShortcut, void (TEditTextForm::*AHandler)()) {
  QAction* action = MakeAction(AName, ACaption, AHandler);
  if (!AShortcut.isEmpty()) {
    action->setShortcut(AShortcut);
    action->setShortcutContext(Qt::WidgetShortcut);
    // The lambda calls the handler directly, so a key works even when its action is hidden or
    // disabled. Handlers that must respect visibility test their toolbar button themselves, as
    // OpenFile1Click does with OpenBtn.
    FMenuKeys.push_back({AShortcut, [this, AHandler] { (this->*AHandler)(); }});
  }
  AMenu->addAction(action);
  return action;
}

void TEditTextForm::CreateMainMenu(QMenuBar* AMenuBar) {
  // Each item with a shortcut is appended to FMenuKeys in this order. Items with no key (Spell
  // Check, Printer Setup, Font, Sort, Toggle Case) add nothing.
  QMenu* file = AMenuBar->addMenu(QStringLiteral("&File"));
  OpenFile1 = AddMenuItem(file, "OpenFile1", QStringLiteral("&Open File"), QKeySequence(Qt::CTRL | Qt::Key_O),
                          &TEditTextForm::OpenFile1Click);
  NewFile1 = AddMenuItem(file, "NewFile1", QStringLiteral("&New File"), QKeySequence(Qt::CTRL | Qt::Key_N),
                         &TEditTextForm::NewFile1Click);
  Save1 = AddMenuItem(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                      &TEditTextForm::Save1Click);
  SaveAs1 = AddMenuItem(file, "SaveAs1", QStringLiteral("Save &As"), QKeySequence(Qt::CTRL | Qt::Key_V),
                        &TEditTextForm::SaveAs1Click);
  file->addSeparator()->setObjectName(QStringLiteral("N4"));
  SpellCheck1 = AddMenuItem(file, "SpellCheck1", QStringLiteral("Spell Check"), {}, &TEditTextForm::btnSpellClick);
  file->addSeparator()->setObjectName(QStringLiteral("N2"));
  PrinterSetup1 =
      AddMenuItem(file, "PrinterSetup1", QStringLiteral("Printer Set&up"), {}, &TEditTextForm::PrinterSetup1Click);
  Print1 = AddMenuItem(file, "Print1", QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
                       &TEditTextForm::Print1Click);
  file->addSeparator()->setObjectName(QStringLiteral("N3"));
  Exit1 = AddMenuItem(file, "Exit1", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X),
                      &TEditTextForm::Exit1Click);

  QMenu* edit = AMenuBar->addMenu(QStringLiteral("&Edit"));
  Undo1 = AddMenuItem(edit, "Undo1", QStringLiteral("&Undo"), QKeySequence(Qt::ALT | Qt::Key_Backspace),
                      &TEditTextForm::Undo1Click);
  Cut1 = AddMenuItem(edit, "Cut1", QStringLiteral("Cu&t"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                     &TEditTextForm::Cut1Click);
  Copy1 = AddMenuItem(edit, "Copy1", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                      &TEditTextForm::Copy1Click);
  Paste1 = AddMenuItem(edit, "Paste1", QStringLiteral("&Paste"), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                       &TEditTextForm::Paste1Click);

  QMenu* search = AMenuBar->addMenu(QStringLiteral("&Search"));
  Find1 = AddMenuItem(search, "Find1", QStringLiteral("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F),
                      &TEditTextForm::Find1Click);

  QMenu* format = AMenuBar->addMenu(QStringLiteral("For&mat"));
  Font2 = AddMenuItem(format, "Font2", QStringLiteral("&Font"), {}, &TEditTextForm::Font1Click);
  WordWrap1 = AddMenuItem(format, "WordWrap1", QStringLiteral("&Word Wrap"), QKeySequence(Qt::CTRL | Qt::Key_W),
                          &TEditTextForm::WordWrap1Click);
  // The handler sets the check itself from the text area's state.
  WordWrap1->setCheckable(true);
  Sort1 = AddMenuItem(format, "Sort1", QStringLiteral("&Sort"), {}, &TEditTextForm::Sort1Click);
  ToggleCase1 = AddMenuItem(format, "ToggleCase1", QStringLiteral("&Toggle Case"), {}, &TEditTextForm::btnUpperClick);

  // Menu icons are set after every item exists. Toolbar buttons get theirs in AddButton.
  const std::pair<QAction*, TEditorImage> images[] = {
      {OpenFile1, TEditorImage::OpenFile},
      {NewFile1, TEditorImage::NewFile},
      {Save1, TEditorImage::SaveFile},
      {SaveAs1, TEditorImage::SaveAs},
      {SpellCheck1, TEditorImage::SpellCheck},
      {Print1, TEditorImage::Print},
      {Undo1, TEditorImage::Undo},
      {Cut1, TEditorImage::Cut},
      {Copy1, TEditorImage::Copy},
      {Paste1, TEditorImage::Paste},
      {Find1, TEditorImage::Find},
      {Font2, TEditorImage::Font},
      {WordWrap1, TEditorImage::WordWrap},
      {Sort1, TEditorImage::Sort},
      {ToggleCase1, TEditorImage::ToggleCase},
  };
  // Structured bindings walk the table, pairing each menu action with its image.
  for (const auto& [action, image] : images) action->setIcon(EditorImage(image));
}

void TEditTextForm::CreatePopupMenu() {
  FPopupMenu1 = new QMenu(this);
  FPopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // The popup items are separate actions that share the main menu's handlers. They carry no
  // shortcut, but SetReadOnly, SetCutCopyEnabled and SetUndoEnabled update them together with
  // their main-menu twins.
  Undo2 = MakeAction("Undo2", QStringLiteral("&Undo"), &TEditTextForm::Undo1Click);
  Cut2 = MakeAction("Cut2", QStringLiteral("Cu&t"), &TEditTextForm::Cut1Click);
  Copy2 = MakeAction("Copy2", QStringLiteral("&Copy"), &TEditTextForm::Copy1Click);
  Paste2 = MakeAction("Paste2", QStringLiteral("&Paste"), &TEditTextForm::Paste1Click);
  Find2 = MakeAction("Find2", QStringLiteral("&Find"), &TEditTextForm::Find1Click);
  FPopupMenu1->addActions({Undo2, Cut2, Copy2, Paste2});
  FPopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
  FPopupMenu1->addAction(Find2);
}

QAction* TEditTextForm::AddButton(const char* AName, const QString& AHint, TEditorImage AImage,
                                  void (TEditTextForm::*AHandler)()) {
  // The hint serves both as the action's text and as its tooltip. The icon-only style shows just
  // the icon on the bar.
  QAction* action = MakeAction(AName, AHint, AHandler);
  action->setIcon(EditorImage(AImage));
  action->setToolTip(AHint);
  FToolbar->addAction(action);
  return action;
}

QFrame* TEditTextForm::AddSeparator(const char* AName) {
  // A sunken vertical frame is used instead of a toolbar separator, so its width can be set.
  // ApplyOptions relies on this to narrow FSep.
  auto* separator = new QFrame(FToolbar);
  separator->setObjectName(QString::fromLatin1(AName));
  separator->setFrameShape(QFrame::VLine);
  separator->setFrameShadow(QFrame::Sunken);
  separator->setFixedWidth(kSeparatorWidth);
  FToolbar->addWidget(separator);
  return separator;
}

void TEditTextForm::CreateToolBar() {
  FToolbar = new QToolBar(this);
  FToolbar->setObjectName(QStringLiteral("Toolbar"));
  FToolbar->setMovable(false);
  FToolbar->setFloatable(false);
  FToolbar->setIconSize(QSize(16, 16));
  FToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);

  OpenBtn = AddButton("OpenBtn", QStringLiteral("Open File"), TEditorImage::OpenFile, &TEditTextForm::OpenFile1Click);
  NewBtn = AddButton("NewBtn", QStringLiteral("New File"), TEditorImage::NewFile, &TEditTextForm::NewFile1Click);
  SaveBtn = AddButton("SaveBtn", QStringLiteral("Save File"), TEditorImage::SaveFile, &TEditTextForm::Save1Click);
  SaveAsBtn = AddButton("SaveAsBtn", QStringLiteral("Save As"), TEditorImage::SaveAs, &TEditTextForm::SaveAs1Click);
  PrtBtn = AddButton("PrtBtn", QStringLiteral("Print Text"), TEditorImage::Print, &TEditTextForm::Print1Click);
  // FSep is the only separator kept in a field, because ApplyOptions narrows it.
  FSep = AddSeparator("Sep");
  ToolButton3 = AddButton("ToolButton3", QStringLiteral("Cut Text"), TEditorImage::Cut, &TEditTextForm::Cut1Click);
  ToolButton4 = AddButton("ToolButton4", QStringLiteral("Copy Text to Clipboard"), TEditorImage::Copy,
                          &TEditTextForm::Copy1Click);
  ToolButton5 = AddButton("ToolButton5", QStringLiteral("Paste from Clipboard"), TEditorImage::Paste,
                          &TEditTextForm::Paste1Click);
  ToolButton10 =
      AddButton("ToolButton10", QStringLiteral("Undo Last Change"), TEditorImage::Undo, &TEditTextForm::Undo1Click);
  AddSeparator("ToolButton6");
  FindBtn = AddButton("FindBtn", QStringLiteral("Find Text"), TEditorImage::Find, &TEditTextForm::Find1Click);
  AddSeparator("ToolButton8");
  ToolButton9 = AddButton("ToolButton9", QStringLiteral("Change Font"), TEditorImage::Font, &TEditTextForm::Font1Click);
  WordWrap2 = AddButton("WordWrap2", QStringLiteral("Toggle Word Wrapping"), TEditorImage::WordWrap,
                        &TEditTextForm::WordWrap1Click);
  // SetWordWrap sets the checks of this button and WordWrap1 together, so both always show the
  // text area's real mode.
  WordWrap2->setCheckable(true);
  Sort2 = AddButton("Sort2", QStringLiteral("Sort File"), TEditorImage::Sort, &TEditTextForm::Sort1Click);
  btnUpper =
      AddButton("btnUpper", QStringLiteral("Toggle Case"), TEditorImage::ToggleCase, &TEditTextForm::btnUpperClick);
  AddSeparator("ToolButton1");
  btnSpell =
      AddButton("btnSpell", QStringLiteral("Spell Check"), TEditorImage::SpellCheck, &TEditTextForm::btnSpellClick);
  // The toolbar starts hidden and appears only through SetToolBarVisible.
  FToolbar->hide();
}

QWidget* TEditTextForm::CreateStatusBar() {
  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName(QStringLiteral("StatusBar1"));
  for (int i = 0; i < PanelCount; ++i) {
    auto* panel = new QLabel(statusBar);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setFixedWidth(kPanelWidths[i]);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    // Only the Modified and Saved panels are centred. The others keep the label's default
    // alignment.
    if (i == PanelModified || i == PanelSaved) panel->setAlignment(Qt::AlignCenter);
    // The last panel carries messages such as a search that found nothing.
    if (i == PanelMessage) {
      panel->setMinimumWidth(kPanelWidths[i]);
      panel->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Only the message panel gets a stretch factor, so it alone takes the status bar's extra
    // width.
    statusBar->addWidget(panel, i == PanelMessage ? 1 : 0);
    // Slots match the panel constants, which SetPanel and StatusText use as indexes.
    FPanels[std::size_t(i)] = panel;
  }
  return statusBar;
}

void TEditTextForm::CreateSpellChecker() {
  FSpellCheck = new TSpellChecker(this);
  FSpellCheck->setObjectName(QStringLiteral("SpellCheck"));
  FSpellCheck->SetEngine(engAutoDetect);
  FSpellCheck->SetLanguage(wdEnglishUS);
  FSpellCheck->SetCompletedMessage(true);
  // The checker's colour is the window colour resolved against the form's palette.
  FSpellCheck->SetColor(ResolveColor(clWindow, palette()));
  FSpellCheck->SetDictionary(QStringLiteral("CUSTOM.DIC"));
  FSpellCheck->SetFont(font());
  FSpellCheck->SetReplaceDialog(repDefault);
  // A custom-words file that cannot be read costs the spell check, not the
  // editor: the checker stays inactive and its commands disabled.
  try {
    FSpellCheck->Loaded();
  } catch (const std::exception& error) {
    ShowGeneralError(error);
  }
}

void TEditTextForm::CreatePrinter() {
  FKwikPrint = new TKwikPrint(this);
  FKwikPrint->setObjectName(QStringLiteral("KwikPrint1"));
  // The style hint lets Qt pick a sans-serif face when this family is not installed.
  QFont printFont(QStringLiteral("MS Sans Serif"), 8);
  printFont.setStyleHint(QFont::SansSerif);
  FKwikPrint->DefaultFont = printFont;
  FKwikPrint->AutoPaging = true;
  FKwikPrint->AutoAdjustAreas = true;
  FKwikPrint->DateFormat = TKwikPrint::DefaultDateFormat;
  // Header, footer, page number and date are all switched off, so printed pages carry only the
  // body text.
  FKwikPrint->HeaderRecord.Enabled = false;
  FKwikPrint->FooterRecord.Enabled = false;
  FKwikPrint->PageNumberRecord.Enabled = false;
  FKwikPrint->DateFieldRecord.Enabled = false;
  FKwikPrint->Framed = false;
  FKwikPrint->ColumnLines = false;
  FKwikPrint->RefreshProperties();
}

// ---------------------------------------------------------------- configuration

void TEditTextForm::SetOuterSize(int AWidth, int AHeight) {
  // The difference between the frame size and the client size, measured at the time of the call,
  // is kept in FFrameExtra so that OuterSize can add it back.
  FFrameExtra = frameGeometry().size() - geometry().size();
  // The max keeps the client size positive when the requested outer size is smaller than the
  // frame. For example, a width of 542 with a 16-pixel frame extra gives a client width of 526.
  resize(std::max(1, AWidth - FFrameExtra.width()), std::max(1, AHeight - FFrameExtra.height()));
  // Recorded at once, so NormalOuterSize has a value even if the window is maximised before any
  // resize happens in the normal state.
  FNormalOuterSize = OuterSize();
}

// While maximised, size() is the maximised size, so the last normal size, recorded by resizeEvent
// or SetOuterSize, is returned instead.
QSize TEditTextForm::NormalOuterSize() const { return isMaximized() ? FNormalOuterSize : OuterSize(); }

// The frame measured when the size was set counts both ways, so a window
// reopened at the size it was left at opens exactly that size.
QSize TEditTextForm::OuterSize() const { return size() + FFrameExtra; }

void TEditTextForm::SetWordWrap(bool AWrap) {
  FMemo->setLineWrapMode(AWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  // A wrapped line never exceeds the view's width, so the horizontal bar is switched off with
  // wrapping and restored to as-needed without it.
  FMemo->setHorizontalScrollBarPolicy(AWrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  WordWrap1->setChecked(AWrap);
  WordWrap2->setChecked(AWrap);
}

bool TEditTextForm::WordWrap() const { return FMemo->lineWrapMode() != QPlainTextEdit::NoWrap; }

void TEditTextForm::SetReadOnly(bool AReadOnly) {
  // Making the area read-only hides every command that changes the text. Clearing read-only does
  // not show them again, because the early return leaves visibility as it was. Copy and Find stay
  // available.
  FMemo->setReadOnly(AReadOnly);
  if (!AReadOnly) return;
  for (QAction* action : {Undo1, Undo2, Sort1, Sort2, Cut1, Cut2, ToolButton3, Paste1, Paste2, ToolButton5,
                          ToolButton10, btnUpper, ToggleCase1}) {
    action->setVisible(false);
  }
}

void TEditTextForm::ApplyOptions(TEditTextOptionsSet AOptions, bool AReadOnly) {
  // With no option at all, the first separator shrinks to a 1-pixel line.
  if (AOptions.IsEmpty()) FSep->setFixedWidth(1);

  const bool spellCheck = AOptions.Contains(edAllowSpellCheck);
  btnSpell->setVisible(spellCheck);
  SpellCheck1->setVisible(spellCheck);
  // Visibility follows the option, but the commands are enabled only when the checker loaded. A
  // checker that failed to load therefore shows its commands greyed out.
  btnSpell->setEnabled(FSpellCheck->Active());
  SpellCheck1->setEnabled(FSpellCheck->Active());

  // A toolbar button and its menu items share one visibility. The file handlers test the button's
  // visibility, so hiding it here also silences their shortcut keys.
  const auto show = [](QAction* AButton, std::initializer_list<QAction*> AItems, bool AVisible) {
    AButton->setVisible(AVisible);
    for (QAction* item : AItems) item->setVisible(AVisible);
  };
  show(SaveBtn, {Save1}, AOptions.Contains(edAllowSave));
  show(SaveAsBtn, {SaveAs1}, AOptions.Contains(edAllowSaveAs));
  show(OpenBtn, {OpenFile1}, AOptions.Contains(edAllowOpen));
  show(NewBtn, {NewFile1}, AOptions.Contains(edAllowNew));
  // The print option governs the Print button, the Print item and Printer Setup together.
  show(PrtBtn, {Print1, PrinterSetup1}, AOptions.Contains(edAllowPrint));
  // Sorting stays hidden in read-only mode even when the option allows it.
  show(Sort2, {Sort1}, AOptions.Contains(edAllowSorting) && !AReadOnly);
}

void TEditTextForm::SetToolBarVisible(bool AVisible) { FToolbar->setVisible(AVisible); }

void TEditTextForm::SetTextAreaColor(TColor AColor) {
  QPalette colors = FMemo->palette();
  // Base is the palette role for the text area's background. The TColor is resolved against the
  // text area's own palette.
  colors.setColor(QPalette::Base, ResolveColor(AColor, colors));
  FMemo->setPalette(colors);
}

// Reads the document with separators as "\n" and splits it with SplitLines.
QStringList TEditTextForm::Lines() const { return SplitLines(DocumentText(*FMemo->document())); }

// WriteTextFileLines may throw. WriteText catches EError and std::exception around this call.
void TEditTextForm::SaveLinesToFile(const QString& AFileName) const { WriteTextFileLines(AFileName, Lines()); }

void TEditTextForm::ClearText() { FMemo->clear(); }

QString TEditTextForm::StatusText(int APanel) const {
  // An index outside 0..PanelCount-1 yields an empty string instead of indexing FPanels.
  if (APanel < 0 || APanel >= PanelCount) return {};
  return FPanels[std::size_t(APanel)]->text();
}

// ---------------------------------------------------------------- window events

void TEditTextForm::reject() { close(); }

void TEditTextForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the program's own first showing; a window restored by the window
  // system keeps its text.
  if (event->spontaneous() || FFormShown) return;
  // The flag is set before FormShow runs, so showing the window again after a hide does not reload
  // the text.
  FFormShown = true;
  // Centred on its screen before the text is loaded.
  CentreOnItsScreen(*this);
  FormShow();
}

// Every way of closing, including reject(), which calls close(), passes through here. When
// FormClose refuses, the event is ignored and the window stays open.
void TEditTextForm::closeEvent(QCloseEvent* event) {
  if (!FormClose()) {
    event->ignore();
    return;
  }
  // The result is Rejected, so a modal exec reports Rejected whichever way the window was closed.
  setResult(QDialog::Rejected);
  event->accept();
}

void TEditTextForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The size is recorded only in the normal state, so NormalOuterSize keeps the size the window
  // had before it was maximised, minimised or made full-screen.
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
    FNormalOuterSize = OuterSize();
  }
  FormResize();
}

// Keys that reach the window itself (the focus is not in the text area):
// the menu shortcuts, and Escape does not close the window.
void TEditTextForm::keyPressEvent(QKeyEvent* event) {
  // Calling QWidget's handler instead of QDialog's bypasses the dialog's own Escape and
  // default-button handling.
  if (DispatchMenuKey(event)) return;
  QWidget::keyPressEvent(event);
}

bool TEditTextForm::eventFilter(QObject* watched, QEvent* event) {
  // ShortcutOverride comes before KeyPress. Accepting it makes Qt deliver the key as an ordinary
  // KeyPress, which the branch below then handles, instead of running a shortcut or the text
  // area's own key binding.
  if (watched == FMemo && event->type() == QEvent::ShortcutOverride) {
    // Claim the menu keys before any application shortcut takes them.
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsMenuKey(*key)) {
      event->accept();
      return true;
    }
  }
  if (watched == FMemo && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Menu keys are tried first, then Ctrl+A. A consumed key never reaches the QPlainTextEdit, so
    // Ctrl+F in the text area opens Find.
    if (DispatchMenuKey(key) || MemoKeyDown(key)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

QKeySequence TEditTextForm::PressedKey(const QKeyEvent& AEvent) {
  // The keypad flag is dropped, so a key pressed on the keypad matches the same key registered
  // without that flag.
  const Qt::KeyboardModifiers modifiers = AEvent.modifiers() & ~Qt::KeypadModifier;
  // A single-key sequence is compared for equality with the entries in FMenuKeys.
  return QKeySequence(QKeyCombination(modifiers, Qt::Key(AEvent.key())));
}

bool TEditTextForm::IsMenuKey(const QKeyEvent& AEvent) const {
  const QKeySequence pressed = PressedKey(AEvent);
  // Only tests for a match. DispatchMenuKey also runs the handler.
  return std::any_of(FMenuKeys.begin(), FMenuKeys.end(), [&](const TMenuKey& AKey) { return AKey.Key == pressed; });
}

bool TEditTextForm::DispatchMenuKey(QKeyEvent* AEvent) {
  const QKeySequence pressed = PressedKey(*AEvent);
  for (const TMenuKey& key : FMenuKeys) {
    // The first matching entry wins, so if two items shared a key, only the earlier-registered
    // handler would run.
    if (key.Key == pressed) {
      key.Handler();
      return true;
    }
  }
  return false;
}

void TEditTextForm::FormShow() {
  // Detached so that loading the text does not run MemoChange, which would mark the document
  // changed and call OnChange.
  DetachMemoChange();
  // A null Text loads an empty document.
  SetMemoLines(FEditData->Text != nullptr ? FEditData->Text->ToStringList() : QStringList());
  // Resets the session flags and panels: nothing is modified, saved or pending, and a previous
  // save failure is forgotten.
  SaveOk = true;
  SetPanel(PanelModified, {});
  SetPanel(PanelSaved, {});
  Saved = true;
  FEditData->Modified = false;
  SetCutCopyEnabled(false);
  SetUndoEnabled(false);
  ShowCaption();
  // OnShow runs while the change handler is still detached, so text it sets does not count as a
  // change.
  Call(OnShow, this);
  QCoreApplication::processEvents();
  FMemo->setFocus(Qt::OtherFocusReason);
  // The caret starts at the beginning of the text, with nothing selected.
  SelectRange(0, 0);
  FMemo->ensureCursorVisible();
  UpdateStatus();
  // Attached last, so only edits made after the window is fully shown reach MemoChange.
  AttachMemoChange();
}

bool TEditTextForm::FormClose() {
  // A maximised window hands back its normal size, and that it was maximised.
  const QSize outer = NormalOuterSize();
  FEditData->Width = outer.width();
  FEditData->Height = outer.height();
  FEditData->Maximized = isMaximized();
  FEditData->Font = FMemo->font();
  FEditData->WordWrap = WordWrap();
  // Asks only when saving is allowed and there are unsaved changes. A negative answer cancels the
  // close and keeps the window open.
  if (SaveAllowed && FEditData->Modified && !Saved &&
      !Dialog::Confirm(QStringLiteral("Do you wish to Exit without Saving Changes"), false, false, false, this)) {
    return false;
  }
  // OnClose runs only when the close goes ahead.
  Call(OnClose, this);
  // Only a non-modal form clears the open-form registration here. The destructor clears it in any
  // case.
  if (!FIsModal && OpenEditTextForm() == this) SetOpenEditTextForm(nullptr);
  // The lines go back to TEditData on every close that proceeds, whether the changes were saved or
  // not.
  if (FEditData->Text != nullptr) {
    FEditData->Text->Clear();
    FEditData->Text->AddStrings(Lines());
  }
  return true;
}

void TEditTextForm::FormResize() {
  // Guards against a resize arriving before the text area exists.
  if (FMemo != nullptr) UpdateStatus();
}

void TEditTextForm::MemoChange() {
  // Any edit clears the Saved flag and panel, and removes any old search message.
  Saved = false;
  SetPanel(PanelSaved, {});
  SetPanel(PanelMessage, {});
  SetUndoEnabled(FMemo->document()->isUndoAvailable());
  // Taken from the document's own flag, which MarkSaved clears. Undoing back to the last save
  // therefore reads as unmodified again, although Saved stays false.
  FEditData->Modified = FMemo->document()->isModified();
  SetPanel(PanelModified, FEditData->Modified ? kModifiedText : QString());
  Call(OnChange, this);
}

void TEditTextForm::MemoSelectionChange() {
  // Cut and Copy are enabled only while at least one character is selected.
  SetCutCopyEnabled(SelectionLength() >= 1);
  UpdateStatus();
}

bool TEditTextForm::MemoKeyDown(QKeyEvent* AEvent) {
  // testFlag accepts Ctrl together with other modifiers, so Ctrl+Shift+A also selects all unless
  // it is a menu key.
  if (AEvent->key() == Qt::Key_A && AEvent->modifiers().testFlag(Qt::ControlModifier)) {
    FMemo->selectAll();
    return true;
  }
  return false;
}

void TEditTextForm::ShowPopupMenu(const QPoint& APosition) {
  // The signal's position is in viewport coordinates, so it is mapped from the viewport to the
  // screen.
  FPopupMenu1->popup(FMemo->viewport()->mapToGlobal(APosition));
}

// ---------------------------------------------------------------- file commands

void TEditTextForm::OpenFile1Click() {
  // This check is what disables the shortcut key when the command is hidden.
  if (!OpenBtn->isVisible()) return;
  // Asked before BeforeOpen, which therefore fires even when the open is then abandoned.
  const bool mayDropChanges = PromptSaveChanges();
  Call(BeforeOpen, this);
  // SaveOk stays false after any failed save until a later save succeeds. Until then Open and New
  // refuse to replace the text.
  if (!SaveOk || !mayDropChanges) return;

  QFileDialog dialog(this, QStringLiteral("Open"));
  dialog.setObjectName(QStringLiteral("OpenDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (DialogSeam::Exec(dialog) != QDialog::Accepted) return;
  const QStringList chosen = dialog.selectedFiles();
  // A cancelled or empty choice leaves the text and the file name unchanged.
  if (chosen.isEmpty() || chosen.first().isEmpty()) return;
  const QString fileName = chosen.first();

  QStringList lines;
  try {
    // A read error is reported with the file name and the error's message, and the current text is
    // kept.
    lines = ReadTextFileLines(fileName);
  } catch (const EError& error) {
    ShowGeneralError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, error.Message()));
    return;
  }
  SetMemoLines(lines);
  FileName = fileName;
  ShowCaption();
  // SetMemoLines fired MemoChange through textChanged, which cleared Saved and called OnChange.
  // These lines restore the state of a freshly loaded file.
  SetPanel(PanelModified, {});
  Saved = true;
  FEditData->Modified = false;
  Call(AfterOpen, this);
}

void TEditTextForm::NewFile1Click() {
  // This check is what disables the shortcut key when the command is hidden.
  if (!NewBtn->isVisible()) return;
  const bool mayDropChanges = PromptSaveChanges();
  Call(BeforeNew, this);
  if (!SaveOk || !mayDropChanges) return;
  // Clearing fires MemoChange as well. The lines after it reset the flags to the state of a new,
  // unsaved, unmodified document.
  FMemo->clear();
  FileName.clear();
  ShowCaption();
  SetPanel(PanelModified, {});
  Saved = true;
  FEditData->Modified = false;
  Call(AfterNew, this);
}

void TEditTextForm::Save1Click() {
  if (!SaveBtn->isVisible()) return;
  // A name that TrimControl reduces to empty counts as no name.
  if (TrimControl(FileName).isEmpty()) {
    if (SaveAsBtn->isVisible()) {
      // SaveAs fires BeforeSave itself, so it is not fired here first.
      SaveAs();
    } else {
      // Save is offered but there is nowhere to save to: say so rather than
      // leave "Modified" showing without a word.
      SaveOk = false;
      Dialog::Error(QStringLiteral("Cannot Save File\r\n\r\nThe document has no file name."), true, this);
    }
    return;
  }
  Call(BeforeSave, this);
  // WriteText has already reported the failure and cleared SaveOk. Saved and Modified are left as
  // they were.
  if (!WriteText(FileName)) return;
  MarkSaved();
  Call(AfterSave, this);
}

void TEditTextForm::SaveAs1Click() {
  if (!SaveAsBtn->isVisible()) return;
  SaveAs();
}

void TEditTextForm::SaveAs() {
  // BeforeSave fires before the dialog opens, so it fires even when the user cancels.
  Call(BeforeSave, this);
  QFileDialog dialog(this, QStringLiteral("Save As"));
  dialog.setObjectName(QStringLiteral("SaveDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // An existing file is replaced without a confirmation prompt.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // The dialog starts at the current file name, when there is one.
  if (!FileName.isEmpty()) dialog.selectFile(FileName);
  if (DialogSeam::Exec(dialog) != QDialog::Accepted) return;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return;
  const QString fileName = chosen.first();

  if (!WriteText(fileName)) return;
  // FileName changes only after a successful write, so a failed Save As keeps the old name and
  // caption.
  FileName = fileName;
  ShowCaption();
  MarkSaved();
  Call(AfterSave, this);
}

// Writes the text; a failure is reported with the file system's reason and
// leaves SaveOk false.
bool TEditTextForm::WriteText(const QString& AFileName) {
  QString reason;
  try {
    SaveLinesToFile(AFileName);
    return true;
  } catch (const EError& error) {
    // EError supplies its own message. Any other std::exception supplies its what() text, decoded
    // from the local 8-bit encoding.
    reason = error.Message();
  } catch (const std::exception& error) {
    reason = QString::fromLocal8Bit(error.what());
  }
  SaveOk = false;
  Dialog::Error(QStringLiteral("Cannot Save File ") + AFileName + QStringLiteral("\r\n\r\n") + reason, true, this);
  return false;
}

void TEditTextForm::MarkSaved() {
  Saved = true;
  FEditData->Modified = false;
  // The text area's own flag now tells changes since this save.
  FMemo->document()->setModified(false);
  SetPanel(PanelSaved, kSavedText);
  SetPanel(PanelModified, {});
  SaveOk = true;
}

bool TEditTextForm::PromptSaveChanges() {
  // Returns true when the changes may be dropped. Nothing unsaved, or saving not allowed, means
  // there is nothing to lose.
  if (!SaveAllowed || !FEditData->Modified || Saved) return true;
  // Declining to save allows the changes to be dropped.
  if (!Dialog::Confirm(QStringLiteral("Do you wish to Save Changes"), false, true, false, this)) return true;
  // May open Save As. If that dialog is cancelled, Saved stays false, so the caller stops.
  Save1Click();
  // Asked to keep the changes: they may only be dropped once they are saved.
  return Saved;
}

void TEditTextForm::Exit1Click() { close(); }

// ---------------------------------------------------------------- printing

void TEditTextForm::Print1Click() {
  if (!PrtBtn->isVisible()) return;
  // If the print dialog is cancelled, BeforePrint and AfterPrint are not called.
  if (!FKwikPrint->PrintDialog()) return;
  Call(BeforePrint, this);
  try {
    // An exception anywhere between Start and Stop is shown to the user, and AfterPrint is
    // skipped.
    FKwikPrint->Start();
    // A line wider than the paper goes on over as many printed lines as it needs.
    const int width = FKwikPrint->BodyWidthPixels();
    TPrintBackend& backend = FKwikPrint->Backend();
    // Widths are measured through the print backend, so wrapping uses the printer's metrics rather
    // than the screen's.
    const auto measure = [&backend](const QString& AText) { return backend.TextWidth(AText); };
    for (const QString& line : Lines()) {
      for (const QString& piece : WrapText(line, width, measure)) {
        // Each wrapped piece is written as its own left-aligned body line.
        FKwikPrint->BodyLine(TFP_WriteMode::wmNewLine, TFP_Alignment::alLeft, piece, 0, 0);
      }
    }
    FKwikPrint->Stop();
  } catch (const std::exception& error) {
    ShowGeneralError(error);
    return;
  }
  Call(AfterPrint, this);
}

void TEditTextForm::PrinterSetup1Click() {
  if (!PrtBtn->isVisible()) return;
  // Also governed by the print option, through PrtBtn's visibility.
  FKwikPrint->PrinterSetup();
}

// ---------------------------------------------------------------- editing

void TEditTextForm::Undo1Click() {
  FMemo->undo();
  // Disabled after a single undo even when more steps remain. The undo itself fires MemoChange,
  // which set the state from isUndoAvailable, and this line then overrides it. The commands come
  // back with the next edit.
  SetUndoEnabled(false);
}

void TEditTextForm::Cut1Click() {
  // With nothing selected, the key does nothing.
  if (SelectionLength() >= 1) FMemo->cut();
}

void TEditTextForm::Copy1Click() {
  if (SelectionLength() >= 1) FMemo->copy();
}

void TEditTextForm::Paste1Click() { FMemo->paste(); }

void TEditTextForm::Find1Click() {
  if (!FindBtn->isVisible()) return;
  // Beside (or below) the window where the screen has room, so that it
  // hides none of the text it searches.
  if (const QScreen* screen = this->screen()) {
    // PlaceClearOf picks the dialog's position from its expected frame size, a point 20 pixels
    // into the text area, the form's frame and the screen's available area.
    FFindDialog->move(PlaceClearOf(ExpectedFrameSize(*FFindDialog), FMemo->mapToGlobal(QPoint(20, 20)), frameGeometry(),
                                   screen->availableGeometry()));
  }
  // characterCount() - 1 is the position after the last character. For "abc" the count is 4, so a
  // caret at 3 turns the search upward, since a downward search from there finds nothing.
  if (SelectionStart() == FMemo->document()->characterCount() - 1) FFindDialog->SetDown(false);
  FFindDialog->Execute();
}

void TEditTextForm::FindDialog1Find() {
  // Positions in this string are document positions, so a match index can be selected directly.
  const QString text = DocumentText(*FMemo->document());
  const QString what = FFindDialog->FindText();
  const bool matchCase = FFindDialog->MatchCase();
  const bool wholeWord = FFindDialog->WholeWord();
  const int start = SelectionStart();
  qsizetype found = -1;
  if (FFindDialog->Down()) {
    // The downward search starts after the current selection, so repeating it moves to the next
    // match instead of finding the selected one again.
    found = FindInRange(text, what, start + SelectionLength(), text.size(), matchCase, wholeWord);
  } else {
    // The upward search walks every match lying wholly before the selection's start and keeps the
    // last one. In "ab ab ab" with the selection at 6, the matches are 0 and 3, so 3 is selected.
    for (qsizetype match = FindInRange(text, what, 0, start, matchCase, wholeWord); match >= 0;
         match = FindInRange(text, what, match + 1, start, matchCase, wholeWord)) {
      found = match;
    }
  }
  // Nothing found: the caret stays where it was and the status bar says so.
  SetPanel(PanelMessage, found >= 0 ? QString() : QStringLiteral("Cannot find \"%1\"").arg(what));
  // SelectRange clamps the range to the text and selects the match.
  if (found >= 0) SelectRange(int(found), int(what.size()));
  FMemo->setFocus(Qt::OtherFocusReason);
  FMemo->ensureCursorVisible();
  // Moves the dialog so it no longer covers the selected match.
  if (found >= 0 && FFindDialog->isVisible()) MoveClearOf(*FFindDialog, SelectionRectOnScreen(FMemo));
}

void TEditTextForm::Font1Click() {
  QFontDialog dialog(this);
  dialog.setObjectName(QStringLiteral("FontDialog1"));
  // The dialog lists the fonts installed; it shows the family the text area
  // really uses (a requested family may be missing and replaced).
  QFont shown = FMemo->font();
  shown.setFamily(QFontInfo(FMemo->font()).family());
  dialog.setCurrentFont(shown);
  // Read back from the dialog, so the comparison uses the dialog's own form of the starting font.
  const QFont offered = dialog.currentFont();
  if (DialogSeam::Exec(dialog) != QDialog::Accepted) return;
  const QFont chosen = dialog.currentFont();
  // OK without a change keeps the font as it was.
  if (chosen == offered) return;
  // Only family, weight, italic, underline, strike-out and size are copied. The current font's
  // other attributes, such as its style hint, are kept.
  QFont font = FMemo->font();
  font.setFamily(chosen.family());
  font.setWeight(chosen.weight());
  font.setItalic(chosen.italic());
  font.setUnderline(chosen.underline());
  font.setStrikeOut(chosen.strikeOut());
  // pointSizeF() is -1 for a pixel-sized font. In that case the current size is kept.
  if (chosen.pointSizeF() > 0) font.setPointSizeF(chosen.pointSizeF());
  FMemo->setFont(font);
}

// Switches wrapping. Only the view changes: the document, its undo history,
// its modified state, the caret and the status panels stay as they were.
void TEditTextForm::WordWrap1Click() {
  // This check is what disables the shortcut key when the command is hidden.
  if (!WordWrap2->isVisible()) return;
  DetachMemoChange();
  SetWordWrap(!WordWrap());
  // Brings the caret back into view after the lines reflow.
  FMemo->ensureCursorVisible();
  AttachMemoChange();
}

// Sorts the lines in one undoable step. The change handler is off, so the
// document counts as unchanged until the next edit, which finds the text
// area's own modified flag set.
void TEditTextForm::Sort1Click() {
  if (!Dialog::Confirm(QStringLiteral("Sort the File"), false, true, false, this)) return;
  DetachMemoChange();
  // Repainting is switched off so the intermediate states of the rewrite are never drawn.
  FMemo->setUpdatesEnabled(false);

  TStringList scratch(Lines());
  // The order is whatever TStringList::Sort defines.
  scratch.Sort();
  QTextDocument& document = *FMemo->document();
  QTextCursor cursor(&document);
  // Everything up to endEditBlock forms one undo step, so a single Undo restores the unsorted
  // text.
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  // Replaces the whole document with the sorted lines, each ending in a line break.
  cursor.insertText(LinesToText(scratch.ToStringList()));
  // Rewrite the first line in place.
  ReplaceBlockText(document, 0, document.firstBlock().text() + u' ');
  QString first = document.firstBlock().text();
  first.chop(1);
  ReplaceBlockText(document, 0, first);
  ReplaceBlockText(document, 0, first);
  cursor.endEditBlock();

  FMemo->setUpdatesEnabled(true);
  AttachMemoChange();
}

void TEditTextForm::btnUpperClick() {
  QTextCursor cursor = FMemo->textCursor();
  const int start = cursor.selectionStart();
  const int length = cursor.selectionEnd() - start;
  // With nothing selected there is nothing to change. The early return also ensures that
  // selected.front() below has a character to read.
  if (length == 0) return;
  const QString selected = cursor.selectedText();
  // The first character sets the direction for the whole selection. A capital A to Z lowercases it
  // all, and anything else uppercases it all: "Hello" becomes "hello", and "1abc" becomes "1ABC".
  const QString changed = AsciiCase(selected, IsAsciiCapital(selected.front()));

  FMemo->setUpdatesEnabled(false);
  // Replacing the selection is an ordinary undoable edit and fires MemoChange through textChanged.
  cursor.insertText(changed);
  // The length is unchanged because only ASCII letters are swapped, so the same range is selected
  // again.
  SelectRange(start, length);
  FMemo->setUpdatesEnabled(true);
  Call(OnChange, this);
}

void TEditTextForm::btnSpellClick() { FSpellCheck->CheckRichTextSpelling(FMemo, this); }

// ---------------------------------------------------------------- helpers

void TEditTextForm::UpdateStatus() {
  const int start = SelectionStart();
  // Line and column come from the selection's start and are 1-based, counting paragraphs rather
  // than wrapped visual lines. With "abc\ndefg" and the caret at 7, block 1 starts at 4, giving
  // "Line: 2" and "Col: 4".
  const QTextBlock block = FMemo->document()->findBlock(start);
  SetPanel(PanelLine, QStringLiteral("Line: %1").arg(block.blockNumber() + 1));
  SetPanel(PanelColumn, QStringLiteral("Col: %1").arg(start - block.position() + 1));
}

// No range check, unlike StatusText. Callers pass the panel constants.
void TEditTextForm::SetPanel(int APanel, const QString& AText) { FPanels[std::size_t(APanel)]->setText(AText); }

void TEditTextForm::SetMemoLines(const QStringList& ALines) { FMemo->setPlainText(LinesToText(ALines)); }

// When CaptionSet is on, the fixed Title is shown. Otherwise the file name is shown, and a new
// document gets an empty title.
void TEditTextForm::ShowCaption() { setWindowTitle(CaptionSet ? Title : FileName); }

void TEditTextForm::SetCutCopyEnabled(bool AEnabled) {
  for (QAction* action : {Cut1, Cut2, ToolButton3, Copy1, Copy2, ToolButton4}) action->setEnabled(AEnabled);
}

void TEditTextForm::SetUndoEnabled(bool AEnabled) {
  for (QAction* action : {Undo1, Undo2, ToolButton10}) action->setEnabled(AEnabled);
}

// Selects ALength characters from AStart, both kept inside the text.
void TEditTextForm::SelectRange(int AStart, int ALength) {
  // end is the position after the last character. For "abc", SelectRange(2, 5) selects only "c",
  // and SelectRange(-1, 0) puts the caret at 0.
  const int end = FMemo->document()->characterCount() - 1;
  const int start = std::clamp(AStart, 0, end);
  QTextCursor cursor(FMemo->document());
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + ALength, start, end), QTextCursor::KeepAnchor);
  FMemo->setTextCursor(cursor);
}

int TEditTextForm::SelectionStart() const { return FMemo->textCursor().selectionStart(); }

int TEditTextForm::SelectionLength() const {
  const QTextCursor cursor = FMemo->textCursor();
  // Never negative: selectionEnd is at least selectionStart, whichever way the selection was made.
  return cursor.selectionEnd() - cursor.selectionStart();
}

void TEditTextForm::Call(const TEditNotifyEvent& AEvent, QObject* ASender) {
  // An empty callback is skipped.
  if (AEvent) AEvent(ASender);
}
