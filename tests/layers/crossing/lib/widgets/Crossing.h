#pragma once

// A library header that reaches the program.
#include "app/UMain.h"
#include "widgets/QZ_Dialog.h"

#include <QWidget>
