/*
 * Joins the three version numbers and the build number into one text, such as "1.4.2 (Build 310)".
 */
#include "app/AppVersion.h"

#include "app/Version.h"

QString ProgramVersionText() {
  return QStringLiteral("%1.%2.%3 (Build %4)")
      .arg(QUILLMARK_VERSION_MAJOR)
      .arg(QUILLMARK_VERSION_MINOR)
      .arg(QUILLMARK_VERSION_PATCH)
      .arg(QUILLMARK_BUILD_NUMBER);
}
