#include "app/UDesktopColorScheme.h"
#include "app/UFileLocations.h"
#include "app/UMain.h"
#include "app/USingleInstance.h"
#include "core/platform/GeneralError.h"
#include "widgets/QZ_Dialog.h"
#include "widgets/QZ_FatalErrorReporter.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The name picks the desktop's per-user folders of an installed copy; the
  // desktop file name ties the window to its desktop entry and icon.
  QCoreApplication::setApplicationName(QStringLiteral("quillmark"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.quillmark.Quillmark"));
  ApplyColorScheme(DesktopColorScheme());
  InstallWindowFatalErrorHandler();
  // Errors that escape a command are shown with their text; the command is abandoned.
  SetGeneralErrorHandler([](const QString& message) {
    Dialog::Custom(message, TDialogKind::Error, TDialogButton::OK, TDialogButton::OK,
                   QCoreApplication::applicationName(), true, TBeepKind::Error, nullptr);
  });
  const TFileLocations locations = ChooseFileLocations(QCoreApplication::applicationFilePath());
  // A second copy on the same notes would write over the first one's.
  TSingleInstance instance(locations.NotesPath);
  if (!instance.Acquire()) {
    Dialog::Information(instance.AlreadyRunningMessage(), true, nullptr);
    return 1;
  }
  TFMain window(locations);
  window.show();
  return app.exec();
}
