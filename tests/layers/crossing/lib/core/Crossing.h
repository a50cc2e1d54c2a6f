#pragma once

// A core header that reaches the widgets twice.
#include "core/QZ_Colors.h"
#include "widgets/QZ_Dialog.h"

#include <QString>
#include <QWidget>
