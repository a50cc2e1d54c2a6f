/*
 * Finds out whether the desktop prefers a dark colour scheme and, when it does, gives the
 * application a dark palette. DesktopColorScheme asks the desktop portal over D-Bus for its
 * colour-scheme setting and falls back to the GTK theme name. ColorSchemeFromPortalValue and
 * ColorSchemeFromGtkThemeName turn those answers into a TColorScheme. ApplyColorScheme then
 * replaces the palette only when Dark is wanted and the platform palette is not already dark.
 */
#include "app/UDesktopColorScheme.h"

#include "widgets/QZ_ReadableColor.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
// Long enough for a running portal, short enough not to hold up start-up
// where a portal would first have to be started.
constexpr int kPortalTimeoutMs = 1000;

// Portal replies can wrap the value in QDBusVariant more than once, so the loop unwraps until the
// value is no longer one.
QVariant Unwrapped(QVariant AValue) {
  while (AValue.metaType() == QMetaType::fromType<QDBusVariant>()) AValue = AValue.value<QDBusVariant>().variant();
  return AValue;
}

// One setting of the portal; invalid when the portal has none or does not
// answer. AAnswered tells the two apart.
QVariant ReadPortalSetting(const QDBusConnection& ABus, const QString& ANamespace, const QString& AKey,
                           bool& AAnswered) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("Read"));
  call << ANamespace << AKey;
  // Blocks until the reply comes or 1000 ms have passed.
  const QDBusMessage reply = ABus.call(call, QDBus::Block, kPortalTimeoutMs);
  // An error of the portal's own (a setting it does not know) is an answer;
  // the bus's errors (no such service, no reply) are not.
  AAnswered = reply.type() == QDBusMessage::ReplyMessage ||
              (reply.type() == QDBusMessage::ErrorMessage &&
               !reply.errorName().startsWith(QStringLiteral("org.freedesktop.DBus.Error.")));
  // An error reply, or a reply without arguments, gives an invalid QVariant, which every parser
  // here treats as Unknown.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return Unwrapped(reply.arguments().constFirst());
}

void SetColors(QPalette& APalette, QPalette::ColorRole ARole, const QColor& AActive, const QColor& ADisabled) {
  // Active and Inactive get the same colour, so a window does not change colour when it loses
  // focus.
  APalette.setColor(QPalette::Active, ARole, AActive);
  APalette.setColor(QPalette::Inactive, ARole, AActive);
  APalette.setColor(QPalette::Disabled, ARole, ADisabled);
}

void SetColors(QPalette& APalette, QPalette::ColorRole ARole, const QColor& AColor) {
  SetColors(APalette, ARole, AColor, AColor);
}

}  // namespace

TColorScheme ColorSchemeFromPortalValue(const QVariant& AValue) {
  const QVariant value = Unwrapped(AValue);
  bool isNumber = false;
  const uint preference = value.toUInt(&isNumber);
  // Strings are rejected on purpose, because QVariant would turn "1" into a number. The portal's 1
  // means dark and 2 means light; 0 and any other value stay Unknown.
  if (!isNumber || value.metaType() == QMetaType::fromType<QString>()) return TColorScheme::Unknown;
  if (preference == 1) return TColorScheme::Dark;
  if (preference == 2) return TColorScheme::Light;
  return TColorScheme::Unknown;
}

TColorScheme ColorSchemeFromGtkThemeName(const QString& AThemeName) {
  // Only names ending in "-dark" are recognised, such as "Adwaita-dark" giving Dark; no theme name
  // ever gives Light.
  return AThemeName.endsWith(QStringLiteral("-dark"), Qt::CaseInsensitive) ? TColorScheme::Dark : TColorScheme::Unknown;
}

TColorScheme DesktopColorScheme(const QDBusConnection& ABus) {
  // With no bus connection, Unknown is returned without any call.
  if (!ABus.isConnected()) return TColorScheme::Unknown;
  bool answered = false;
  const TColorScheme preference = ColorSchemeFromPortalValue(
      ReadPortalSetting(ABus, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), answered));
  // Falls back only when the portal answered but gave no preference; when the portal did not
  // answer at all, a second call would wait in vain.
  if (preference != TColorScheme::Unknown || !answered) return preference;
  // Desktops older than the colour-scheme setting name a dark GTK theme.
  return ColorSchemeFromGtkThemeName(
      ReadPortalSetting(ABus, QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("gtk-theme"), answered)
          .toString());
}

bool IsDarkPalette(const QPalette& APalette) {
  // Both the window colour and the text-field background must be dark; a palette with only one
  // dark role counts as light.
  return IsDarkBackground(APalette.color(QPalette::Active, QPalette::Window)) &&
         IsDarkBackground(APalette.color(QPalette::Active, QPalette::Base));
}

QPalette DarkPalette() {
  const QColor window(0x35, 0x35, 0x35);
  const QColor base(0x26, 0x26, 0x26);
  const QColor text(0xE8, 0xE8, 0xE8);
  const QColor disabledText(0x80, 0x80, 0x80);
  QPalette palette;
  SetColors(palette, QPalette::Window, window);
  SetColors(palette, QPalette::WindowText, text, disabledText);
  // Disabled fields take the window colour, so they look set apart from active fields.
  SetColors(palette, QPalette::Base, base, window);
  SetColors(palette, QPalette::AlternateBase, QColor(0x2E, 0x2E, 0x2E));
  SetColors(palette, QPalette::Text, text, disabledText);
  SetColors(palette, QPalette::PlaceholderText, disabledText);
  SetColors(palette, QPalette::Button, window);
  SetColors(palette, QPalette::ButtonText, text, disabledText);
  SetColors(palette, QPalette::BrightText, QColor(0xFF, 0x6B, 0x6B));
  SetColors(palette, QPalette::Light, QColor(0x4A, 0x4A, 0x4A));
  SetColors(palette, QPalette::Midlight, QColor(0x40, 0x40, 0x40));
  SetColors(palette, QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
  SetColors(palette, QPalette::Dark, QColor(0x20, 0x20, 0x20));
  SetColors(palette, QPalette::Shadow, QColor(0x14, 0x14, 0x14));
  SetColors(palette, QPalette::Highlight, QColor(0x1F, 0x5F, 0xA8), QColor(0x45, 0x45, 0x45));
  SetColors(palette, QPalette::HighlightedText, Qt::white, disabledText);
  SetColors(palette, QPalette::Link, QColor(0x6C, 0xB4, 0xFF));
  SetColors(palette, QPalette::LinkVisited, QColor(0xC0, 0x9C, 0xFF));
  SetColors(palette, QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
  SetColors(palette, QPalette::ToolTipText, text);
  return palette;
}

QPalette PaletteForScheme(const QPalette& APlatform, TColorScheme AScheme) {
  // Light and Unknown keep the platform palette, and so does a platform palette that is already
  // dark.
  if (AScheme == TColorScheme::Dark && !IsDarkPalette(APlatform)) return DarkPalette();
  return APlatform;
}

void ApplyColorScheme(TColorScheme AScheme) {
  const QPalette platform = QApplication::palette();
  const QPalette chosen = PaletteForScheme(platform, AScheme);
  // The palette is replaced only when it differs from the current one.
  if (chosen != platform) QApplication::setPalette(chosen);
}
