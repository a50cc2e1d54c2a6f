// A character source that reaches the widgets by both roads.
#include "gamedata/ArzDatabase.h"
#include "widgets/QZ_Dialog.h"

#include <QString>
#include <QtWidgets/QMessageBox>
