/*
 * Builds and runs the modal message boxes and input boxes behind Dialog's static calls. Each
 * public call runs its work through OnWindowThread, so a call from another thread runs on the
 * application's thread while the caller waits. Message boxes are built from a TMessageRequest:
 * LookOf picks the icon and title, and ButtonTable maps each requested flag to a Qt button and the
 * clicked button back to a TDialogResult. The text and number boxes share StartInputDialog and
 * FinishInputDialog and are laid out in TDialogUnits taken from the dialog's font. Each box gets
 * its final size, is placed by PlaceDialog and only then runs through DialogSeam::Exec; without a
 * widget application the text goes to stderr instead.
 */
#include "widgets/QZ_Dialog.h"

#include "widgets/DialogSeam.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QThread>
#include <array>
#include <climits>
#include <cstdio>

namespace {

// ---- Running on the thread that owns the windows -------------------------

bool HaveWidgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Runs work on the application's thread; a call from another thread waits
// there until the work (and so the modal box) has finished.
template <typename Result, typename Work>
Result OnWindowThread(Work work) {
  QCoreApplication* app = QCoreApplication::instance();
  // With no application, or when already on its thread, the work runs inline; this also avoids a
  // blocking queued call into the caller's own thread, which would never return.
  if (app == nullptr || QThread::currentThread() == app->thread()) return work();
  // Result must be default-constructible; it is overwritten before invokeMethod returns, because
  // the connection blocks until the lambda has run.
  Result result{};
  QMetaObject::invokeMethod(
      app, [&result, &work] { result = work(); }, Qt::BlockingQueuedConnection);
  return result;
}

// Without a widget application (a console program) no box can be shown.
void WriteToConsole(const QString& title, const QString& message) {
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(message));
}

// ---- Placement ------------------------------------------------------------

QRect OuterRect(const QWidget& widget) {
  // A top-level window's frame includes its title bar and border; a child widget has none, so its
  // global top-left and its own size are used.
  if (widget.isWindow()) return widget.frameGeometry();
  return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// move() places a window's frame, so placement works with the outer size.
void CenterOnScreen(QWidget& dialog) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize size = dialog.frameGeometry().size();
  // Example: available area (0,0) 1920x1040 and frame 400x200 give move(760, 420).
  dialog.move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

// Centres the dialog on the window's centre; a centre left of or above the
// screen origin, or no window, centres it on the screen.
void PlaceDialog(QWidget& dialog, const QWidget* centerInForm) {
  if (centerInForm != nullptr) {
    const QRect outer = OuterRect(*centerInForm);
    const int x = outer.left() + outer.width() / 2;
    const int y = outer.top() + outer.height() / 2;
    // Example: a window frame at (-300,100) sized 400x300 has its centre at (-100,250), so x is
    // negative and the dialog is centred on the primary screen instead.
    if (x >= 0 && y >= 0) {
      const QSize size = dialog.frameGeometry().size();
      // Example: centre (800,500) and frame 300x120 give move(650, 440).
      dialog.move(x - size.width() / 2, y - size.height() / 2);
      return;
    }
  }
  CenterOnScreen(dialog);
}

// The box is parented to the top-level window that holds centerInForm, not to a child widget
// inside it.
QWidget* OwnerOf(QWidget* centerInForm) { return centerInForm != nullptr ? centerInForm->window() : nullptr; }

// ---- Message boxes --------------------------------------------------------

struct TKindLook {
  QMessageBox::Icon Icon;
  const char* Title;  // nullptr: the application's title
};

// Custom, and any value the switch does not list, gets no icon and a null title, which TitleFor
// replaces with the application's display name.
TKindLook LookOf(TDialogKind kind) {
  switch (kind) {
    case TDialogKind::Warning:
      return {QMessageBox::Warning, "Warning"};
    case TDialogKind::Error:
      return {QMessageBox::Critical, "Error"};
    case TDialogKind::Information:
      return {QMessageBox::Information, "Information"};
    case TDialogKind::Confirmation:
      return {QMessageBox::Question, "Confirm"};
    case TDialogKind::Custom:
      break;
  }
  return {QMessageBox::NoIcon, nullptr};
}

struct TButtonInfo {
  TDialogButton Button;
  QMessageBox::StandardButton Standard;  // NoButton: a button of our own
  TDialogResult Result;
  bool TakesFocus;  // Cancel, Ignore and Close never take the focus as default
};

// ShowMessageDialog keeps a button array in step with this table, so index i links each created
// button back to its row. All has no standard Qt button and is built as a text button. Help has no
// result and so closes the box with None.
constexpr std::array<TButtonInfo, 12> ButtonTable{{
    {TDialogButton::Yes, QMessageBox::Yes, TDialogResult::Yes, true},
    {TDialogButton::No, QMessageBox::No, TDialogResult::No, true},
    {TDialogButton::OK, QMessageBox::Ok, TDialogResult::OK, true},
    {TDialogButton::Cancel, QMessageBox::Cancel, TDialogResult::Cancel, false},
    {TDialogButton::Abort, QMessageBox::Abort, TDialogResult::Abort, true},
    {TDialogButton::Retry, QMessageBox::Retry, TDialogResult::Retry, true},
    {TDialogButton::Ignore, QMessageBox::Ignore, TDialogResult::Ignore, false},
    {TDialogButton::All, QMessageBox::NoButton, TDialogResult::All, true},
    {TDialogButton::NoToAll, QMessageBox::NoToAll, TDialogResult::NoToAll, true},
    {TDialogButton::YesToAll, QMessageBox::YesToAll, TDialogResult::YesToAll, true},
    {TDialogButton::Help, QMessageBox::Help, TDialogResult::None, true},
    {TDialogButton::Close, QMessageBox::Close, TDialogResult::Close, false},
}};

// A message box fixes its size only when it is shown. Showing it off screen
// once lets it do so now, so that it is placed with its final size before it
// is run (and before a test handler looks at it).
void SettleSize(QMessageBox& box) {
  box.setAttribute(Qt::WA_DontShowOnScreen, true);
  box.show();
  box.hide();
  // Cleared again so that the later exec shows the box on screen.
  box.setAttribute(Qt::WA_DontShowOnScreen, false);
}

struct TMessageRequest {
  QString Message;
  TDialogKind Kind = TDialogKind::Custom;
  TDialogButtons Buttons;
  TDialogButton DefaultButton = TDialogButton::OK;
  QString Title;
  int HelpContext = 0;
  QWidget* CenterInForm = nullptr;
};

QString TitleFor(const TMessageRequest& request) {
  // An explicit title wins; otherwise Error gives "Error" and Custom gives the application's
  // display name.
  if (!request.Title.isEmpty()) return request.Title;
  const TKindLook look = LookOf(request.Kind);
  return look.Title != nullptr ? QString::fromLatin1(look.Title) : QGuiApplication::applicationDisplayName();
}

QAbstractButton* AddButton(QMessageBox& box, const TButtonInfo& info) {
  if (info.Standard != QMessageBox::NoButton) return box.addButton(info.Standard);
  // Only the All row reaches here. The ampersand marks its mnemonic letter, and AcceptRole makes
  // it an accepting button.
  return box.addButton(QStringLiteral("&All"), QMessageBox::AcceptRole);
}

TDialogResult ShowMessageDialog(const TMessageRequest& request) {
  if (!HaveWidgetApplication()) {
    WriteToConsole(TitleFor(request), request.Message);
    return TDialogResult::None;
  }
  QMessageBox box(OwnerOf(request.CenterInForm));
  box.setIcon(LookOf(request.Kind).Icon);
  box.setWindowTitle(TitleFor(request));
  box.setTextFormat(Qt::PlainText);  // file names and error texts are shown as they are
  box.setText(request.Message);
  // Stored only as a dynamic property for a handler to read; nothing in this file acts on it.
  box.setProperty("helpContext", request.HelpContext);

  // An entry stays null for each row that was not requested. Both the default-button search and
  // the result lookup rely on that.
  std::array<QAbstractButton*, ButtonTable.size()> buttons{};
  for (std::size_t i = 0; i < ButtonTable.size(); ++i) {
    if (request.Buttons.testFlag(ButtonTable[i].Button)) buttons[i] = AddButton(box, ButtonTable[i]);
  }
  for (std::size_t i = 0; i < ButtonTable.size(); ++i) {
    auto* button = qobject_cast<QPushButton*>(buttons[i]);
    // A null entry casts to null and is skipped. A DefaultButton that was not requested, or one
    // whose TakesFocus is false, sets no default, and the box keeps its own choice.
    if (button != nullptr && ButtonTable[i].Button == request.DefaultButton && ButtonTable[i].TakesFocus) {
      box.setDefaultButton(button);
      button->setFocus();
    }
  }

  SettleSize(box);
  // Placement uses the frame size that SettleSize fixed, and it happens before Exec so the box is
  // already in place when it appears.
  PlaceDialog(box, request.CenterInForm);
  DialogSeam::Exec(box);

  QAbstractButton* clicked = box.clickedButton();
  // No button was clicked, for example when the box was closed by other means; the result is None.
  if (clicked == nullptr) return TDialogResult::None;
  for (std::size_t i = 0; i < ButtonTable.size(); ++i) {
    // Buttons are matched by pointer against those created above.
    if (clicked == buttons[i]) return ButtonTable[i].Result;
  }
  // A box without buttons gets an OK button of its own.
  return box.standardButton(clicked) == QMessageBox::Ok ? TDialogResult::OK : TDialogResult::None;
}

void BeepIf(bool doBeep) {
  // Qt offers one system alert; every beep kind sounds it.
  if (doBeep) DialogSeam::Beep();
}

// The beep sounds inside the window-thread work, just before the box is built. Error, Warning and
// Information all come here with only an OK button.
TDialogResult ShowSimpleMessage(const QString& message, TDialogKind kind, bool doBeep, QWidget* centerInForm) {
  return OnWindowThread<TDialogResult>([&] {
    BeepIf(doBeep);
    TMessageRequest request;
    request.Message = message;
    request.Kind = kind;
    request.Buttons = TDialogButton::OK;
    request.DefaultButton = TDialogButton::OK;
    request.CenterInForm = centerInForm;
    return ShowMessageDialog(request);
  });
}

// ---- Input boxes ----------------------------------------------------------

// Windows' MulDiv: number * numerator / denominator rounded to the nearest
// integer, halves away from zero, without intermediate overflow.
int MulDiv(int number, int numerator, int denominator) {
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = denominator / 2;
  // Example: MulDiv(7, 9, 4): product 63, half 2, (63+2)/4 = 16. MulDiv(-7, 9, 4): (-63-2)/4 =
  // -16, because division truncates toward zero.
  const long long rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
  return static_cast<int>(rounded);
}

// Layout units of the input boxes: h(n) is n quarter character widths,
// v(n) n eighth character heights.
class TDialogUnits {
public:
  explicit TDialogUnits(const QFont& font) : FCharSize(Dialog::AverageCharSize(font)) {}
  // Example: with an average character of 7x16 pixels, h(164) = MulDiv(164, 7, 4) = 287 and v(8) =
  // MulDiv(8, 16, 8) = 16.
  int h(int n) const { return MulDiv(n, FCharSize.width(), 4); }
  int v(int n) const { return MulDiv(n, FCharSize.height(), 8); }

private:
  QSize FCharSize;
};

// Shows every character of a masked field as "X".
class TMaskCharacterStyle : public QProxyStyle {
public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // Only the password-character hint is changed, and it returns the code of 'X'. Only the masked
    // edit uses this style, so other widgets keep the application's style.
    if (hint == SH_LineEdit_PasswordCharacter) return 'X';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QFont FixedPitchFont() {
  QFont font(QStringLiteral("Courier New"), 9);
  // If the named family is missing, the style hint lets font matching fall back to another
  // typewriter font.
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

int Bottom(const QWidget& widget) { return widget.y() + widget.height(); }

// The fixed-border box with its word-wrapped prompt; returns the prompt label.
QLabel* StartInputDialog(QDialog& dialog, const QString& caption, const QString& prompt, const TDialogUnits& units) {
  dialog.setWindowTitle(caption);
  // The fixed-size hint asks the window system for a border without resize handles.
  dialog.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  auto* label = new QLabel(&dialog);
  label->setObjectName(QStringLiteral("lbPrompt"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setText(prompt);
  const int maxWidth = units.h(164);
  const QFontMetrics metrics(label->font());
  // The prompt is wrapped inside a box 164 units wide with practically unlimited height. The label
  // takes the measured width, capped at that box, and at least one line's height, so an empty
  // prompt still takes a line.
  const QRect text = metrics.boundingRect(QRect(0, 0, maxWidth, INT_MAX / 2), Qt::AlignLeft | Qt::TextWordWrap, prompt);
  label->setGeometry(units.h(8), units.v(8), qMin(text.width(), maxWidth), qMax(text.height(), metrics.height()));
  return label;
}

// "Ok" (default) and "Cancel" (Escape) at the given lefts; then the box takes
// its final size and place.
void FinishInputDialog(QDialog& dialog, int clientWidth, int buttonsTop, int okLeft, int cancelLeft,
                       const TDialogUnits& units, QWidget* centerInForm) {
  auto* ok = new QPushButton(QStringLiteral("Ok"), &dialog);
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setDefault(true);
  // Both buttons are 50 by 14 units and share the top given by the caller.
  ok->setGeometry(okLeft, buttonsTop, units.h(50), units.v(14));
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  cancel->setGeometry(cancelLeft, buttonsTop, units.h(50), units.v(14));
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);  // Escape rejects too

  // The height ends 13 pixels below the buttons, and setFixedSize blocks resizing. It must come
  // before PlaceDialog, which centres using the dialog's size.
  dialog.setFixedSize(clientWidth, Bottom(*cancel) + 13);
  PlaceDialog(dialog, centerInForm);
}

struct TTextRequest {
  QString Caption;
  QString Prompt;
  int Width = 0;
  bool Masked = false;
  QWidget* CenterInForm = nullptr;
};

// Returns whether OK was chosen; only then is text replaced.
bool ShowTextDialog(const TTextRequest& request, QString& text) {
  if (!HaveWidgetApplication()) {
    WriteToConsole(request.Caption, request.Prompt);
    return false;
  }
  TMaskCharacterStyle maskStyle;  // outlives the dialog that uses it
  QDialog dialog(OwnerOf(request.CenterInForm));
  const TDialogUnits units(dialog.font());
  // With Width 0 the client is 180 units wide; otherwise the caller's Width in pixels is used as
  // it stands.
  const int clientWidth = request.Width != 0 ? request.Width : units.h(180);
  const QLabel* label = StartInputDialog(dialog, request.Caption, request.Prompt, units);

  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName(QStringLiteral("edValue"));
  if (request.Width != 0 || request.Masked) edit->setFont(FixedPitchFont());
  // The limit holds for typing; an incoming text that is longer stays whole.
  if (request.Width == 0) edit->setMaxLength(qMax(255, static_cast<int>(text.size())));
  if (request.Masked) {
    edit->setStyle(&maskStyle);
    edit->setEchoMode(QLineEdit::Password);
  }
  edit->setText(text);
  edit->selectAll();
  edit->setFocus();
  // Example: a Width of 400 gives a client 400 wide and an edit 360 wide.
  const int editWidth = request.Width != 0 ? request.Width - 40 : units.h(164);
  edit->setGeometry(label->x(), Bottom(*label) + 5, editWidth, edit->sizeHint().height());

  // Ok sits 38 units from the left and Cancel 92, both 15 pixels below the edit.
  FinishInputDialog(dialog, clientWidth, Bottom(*edit) + 15, units.h(38), units.h(92), units, request.CenterInForm);
  if (DialogSeam::Exec(dialog) != QDialog::Accepted) return false;
  text = edit->text();
  return true;
}

struct TIntegerRequest {
  QString Caption;
  QString Prompt;
  int MinValue = 0;
  int MaxValue = 0;
  QWidget* CenterInForm = nullptr;
};

bool ShowIntegerDialog(const TIntegerRequest& request, int& value) {
  if (!HaveWidgetApplication()) {
    WriteToConsole(request.Caption, request.Prompt);
    return false;
  }
  QDialog dialog(OwnerOf(request.CenterInForm));
  const TDialogUnits units(dialog.font());
  const int clientWidth = units.h(120);
  const QLabel* label = StartInputDialog(dialog, request.Caption, request.Prompt, units);

  auto* spin = new QSpinBox(&dialog);
  spin->setObjectName(QStringLiteral("seValue"));
  // QSpinBox clamps setValue to this range, so a value of 20 in 1..10 is shown as 10.
  spin->setRange(request.MinValue, request.MaxValue);
  spin->setValue(value);
  // Limits typing in the spin box's inner line edit to 9 characters.
  if (auto* field = spin->findChild<QLineEdit*>()) field->setMaxLength(9);
  spin->selectAll();
  spin->setFocus();
  // The box is 80 pixels wide and centred: a client 210 wide puts its left edge at 65.
  spin->setGeometry(clientWidth / 2 - 40, Bottom(*label) + 5, 80, spin->sizeHint().height());

  FinishInputDialog(dialog, clientWidth, Bottom(*spin) + 15, units.h(8), units.h(62), units, request.CenterInForm);
  if (DialogSeam::Exec(dialog) != QDialog::Accepted) return false;
  // Commits text that was typed but not yet taken as the value, so the result matches what was
  // shown when Ok was pressed.
  spin->interpretText();
  value = spin->value();
  return true;
}

}  // namespace

void Dialog::Error(const QString& AMessageStr, bool ADoBeep, QWidget* ACenterInForm) {
  // The result is dropped; these boxes have only OK.
  ShowSimpleMessage(AMessageStr, TDialogKind::Error, ADoBeep, ACenterInForm);
}

void Dialog::Warning(const QString& AMessageStr, bool ADoBeep, QWidget* ACenterInForm) {
  ShowSimpleMessage(AMessageStr, TDialogKind::Warning, ADoBeep, ACenterInForm);
}

void Dialog::Information(const QString& AMessageStr, bool ADoBeep, QWidget* ACenterInForm) {
  ShowSimpleMessage(AMessageStr, TDialogKind::Information, ADoBeep, ACenterInForm);
}

bool Dialog::Confirm(const QString& AMessageStr, bool ADoBeep, bool ADefaultToYes, bool AWarningType,
                     QWidget* ACenterInForm) {
  // Any answer other than Yes gives false: No, closing the box, or no widget application, where
  // ShowMessageDialog returns None.
  return OnWindowThread<bool>([&] {
    BeepIf(ADoBeep);
    TMessageRequest request;
    request.Message = AMessageStr;
    request.Kind = AWarningType ? TDialogKind::Warning : TDialogKind::Confirmation;
    request.Buttons = TDialogButton::Yes | TDialogButton::No;
    request.DefaultButton = ADefaultToYes ? TDialogButton::Yes : TDialogButton::No;
    request.CenterInForm = ACenterInForm;
    return ShowMessageDialog(request) == TDialogResult::Yes;
  });
}

TDialogResult Dialog::Custom(const QString& AMessageStr, TDialogKind ADlgType, TDialogButtons AButtons,
                             TDialogButton ADefaultButton, const QString& ACaption, bool ADoBeep,
                             TBeepKind /*ABeepKind: one system alert serves every kind*/, QWidget* ACenterInForm,
                             int AHelpContext) {
  // The beep kind is ignored; ADoBeep alone decides whether DialogSeam::Beep sounds.
  return OnWindowThread<TDialogResult>([&] {
    BeepIf(ADoBeep);
    TMessageRequest request;
    request.Message = AMessageStr;
    request.Kind = ADlgType;
    request.Buttons = AButtons;
    request.DefaultButton = ADefaultButton;
    request.Title = ACaption;
    request.HelpContext = AHelpContext;
    request.CenterInForm = ACenterInForm;
    return ShowMessageDialog(request);
  });
}

QString Dialog::GetText(const QString& ACaption, const QString& APrompt, bool& ACancelled, const QString& AText,
                        QWidget* ACenterInForm, int AWidth) {
  ACancelled = false;
  QString text = AText;
  // text starts as AText and ShowTextDialog replaces it only on OK, so a cancel returns AText.
  // Without a widget application this counts as cancelled.
  const bool accepted = OnWindowThread<bool>([&] {
    return ShowTextDialog({ACaption, APrompt, AWidth, false, ACenterInForm}, text);
  });
  ACancelled = !accepted;
  return text;
}

QString Dialog::GetPassword(const QString& ACaption, const QString& APrompt, bool& ACancelled, QWidget* ACenterInForm) {
  ACancelled = false;
  QString text;
  const bool accepted = OnWindowThread<bool>([&] {
    return ShowTextDialog({ACaption, APrompt, 0, true, ACenterInForm}, text);
  });
  ACancelled = !accepted;
  // The masked box starts empty, and a cancel returns an empty string.
  return accepted ? text : QString();
}

int Dialog::GetInteger(const QString& ACaption, const QString& APrompt, bool& ACancelled, int AValue, int AMinValue,
                       int AMaxValue, QWidget* ACenterInForm) {
  ACancelled = false;
  int value = AValue;
  const bool accepted = OnWindowThread<bool>([&] {
    return ShowIntegerDialog({ACaption, APrompt, AMinValue, AMaxValue, ACenterInForm}, value);
  });
  ACancelled = !accepted;
  // An accepted value has already been clamped by the spin box's range; a cancel returns AValue
  // untouched.
  return accepted ? value : AValue;
}

QString Dialog::Version() { return QStringLiteral("1.0.1"); }

QSize Dialog::AverageCharSize(const QFont& AFont) {
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const QFontMetrics metrics(AFont);
  // The total advance of the 52 letters is divided by 52 with truncation: an advance of 370 gives
  // an average width of 7.
  return QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
}
