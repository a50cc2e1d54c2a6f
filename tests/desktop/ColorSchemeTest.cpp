// Following the desktop's colour scheme: reading its preference and choosing
// the palette.
#include "app/UDesktopColorScheme.h"
#include "widgets/QZ_ReadableColor.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDBusVariant>
#include <QStyle>
#include <QWidget>

namespace {

// The current style's standard palette stands for the light palette a platform without a dark
// theme gives.
QPalette LightPalette() { return QApplication::style()->standardPalette(); }

// Used for trace messages. Unknown, and any value the switch does not name, falls through to the
// final "Unknown".
const char* SchemeName(TColorScheme AScheme) {
  switch (AScheme) {
    case TColorScheme::Light:
      return "Light";
    case TColorScheme::Dark:
      return "Dark";
    case TColorScheme::Unknown:
      break;
  }
  return "Unknown";
}

// Restores the application palette when a test changed it.
class TApplicationPaletteGuard {
public:
  // The palette is copied at construction and put back by the destructor, even when an expectation
  // fails midway.
  TApplicationPaletteGuard() : FSaved(QApplication::palette()) {}
  ~TApplicationPaletteGuard() { QApplication::setPalette(FSaved); }
  TApplicationPaletteGuard(const TApplicationPaletteGuard&) = delete;
  TApplicationPaletteGuard& operator=(const TApplicationPaletteGuard&) = delete;

private:
  QPalette FSaved;
};

}  // namespace

TEST(ColorScheme, ThePortalValueNamesThePreference) {
  struct TCase {
    const char* What;
    QVariant Value;
    TColorScheme Expected;
  };
  // Only 1 (dark) and 2 (light) name a preference, whether the number is signed or unsigned.
  // Nested D-Bus variants are unwrapped, while text, other numbers and an empty variant give
  // Unknown.
  const TCase cases[] = {
      {"1", QVariant(1u), TColorScheme::Dark},
      {"2", QVariant(2u), TColorScheme::Light},
      {"0: no preference", QVariant(0u), TColorScheme::Unknown},
      {"7: not defined", QVariant(7u), TColorScheme::Unknown},
      {"signed 1", QVariant(1), TColorScheme::Dark},
      {"1 in a variant in a variant, as the portal's Read answers",
       QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(1u))))), TColorScheme::Dark},
      {"the text \"1\"", QVariant(QStringLiteral("1")), TColorScheme::Unknown},
      {"no answer", QVariant(), TColorScheme::Unknown},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ColorSchemeFromPortalValue(c.Value), c.Expected) << c.What << ": " << SchemeName(c.Expected);
  }
}

TEST(ColorScheme, ADarkGtkThemeNameMeansDark) {
  // A "-dark" part counts in either case, while a name that only starts with "Dark" does not.
  EXPECT_EQ(ColorSchemeFromGtkThemeName(QStringLiteral("Adwaita-dark")), TColorScheme::Dark);
  EXPECT_EQ(ColorSchemeFromGtkThemeName(QStringLiteral("Yaru-Dark")), TColorScheme::Dark);
  EXPECT_EQ(ColorSchemeFromGtkThemeName(QStringLiteral("Adwaita")), TColorScheme::Unknown);
  EXPECT_EQ(ColorSchemeFromGtkThemeName(QStringLiteral("Darkness")), TColorScheme::Unknown);
  EXPECT_EQ(ColorSchemeFromGtkThemeName(QString()), TColorScheme::Unknown);
}

TEST(ColorScheme, ADarkPaletteIsAppliedOnlyWhereTheDesktopPrefersDarkAndThePlatformGaveLight) {
  QPalette platformDark = DarkPalette();
  // Changing Base makes this dark palette differ from DarkPalette, so a case can tell whether the
  // platform's palette was kept or replaced.
  platformDark.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));  // a theme's own dark palette
  struct TCase {
    const char* Platform;
    QPalette Palette;
    TColorScheme Scheme;
    QPalette Expected;
  };
  // Only a light platform palette together with a Dark preference is replaced. A dark platform
  // palette is kept for every preference.
  const TCase cases[] = {
      {"light", LightPalette(), TColorScheme::Dark, DarkPalette()},
      {"light", LightPalette(), TColorScheme::Light, LightPalette()},
      {"light", LightPalette(), TColorScheme::Unknown, LightPalette()},
      {"dark", platformDark, TColorScheme::Dark, platformDark},
      {"dark", platformDark, TColorScheme::Light, platformDark},
      {"dark", platformDark, TColorScheme::Unknown, platformDark},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Platform) + " platform, desktop " + SchemeName(c.Scheme));
    EXPECT_TRUE(PaletteForScheme(c.Palette, c.Scheme) == c.Expected);
  }
}

TEST(ColorScheme, TheDarkPaletteIsDarkAndItsTextsReadable) {
  const QPalette dark = DarkPalette();
  EXPECT_TRUE(IsDarkPalette(dark));
  EXPECT_FALSE(IsDarkPalette(LightPalette()));
  const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
      {QPalette::Text, QPalette::Base},
      {QPalette::Text, QPalette::AlternateBase},
      {QPalette::WindowText, QPalette::Window},
      {QPalette::ButtonText, QPalette::Button},
      {QPalette::HighlightedText, QPalette::Highlight},
      {QPalette::ToolTipText, QPalette::ToolTipBase},
      {QPalette::Link, QPalette::Base},
  };
  // Both active and inactive groups are checked. Every text role must reach kMinimumTextContrast
  // against the background it is drawn on.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (const auto& [text, background] : pairs) {
      SCOPED_TRACE(std::to_string(int(group)) + ": " + std::to_string(int(text)) + " on " +
                   std::to_string(int(background)));
      EXPECT_GE(ContrastRatio(dark.color(group, text), dark.color(group, background)), kMinimumTextContrast);
    }
  }
}

TEST(ColorScheme, ApplyingTheDesktopPreferenceSetsTheApplicationPalette) {
  // The guard restores the application palette for the tests that run afterwards.
  const TApplicationPaletteGuard guard;
  QApplication::setPalette(LightPalette());
  // Starting from light, Unknown must leave the palette light.
  ApplyColorScheme(TColorScheme::Unknown);
  EXPECT_FALSE(IsDarkPalette(QApplication::palette()));
  ApplyColorScheme(TColorScheme::Dark);
  EXPECT_TRUE(IsDarkPalette(QApplication::palette()));
  QWidget widget;
  // A widget created after the change takes the dark application palette.
  EXPECT_TRUE(IsDarkPalette(widget.palette()));
}
