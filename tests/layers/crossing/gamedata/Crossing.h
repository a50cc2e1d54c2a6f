#pragma once

// A game data header that reaches the character layer and the printer.
#include "character/UCharacter.h"

#include <QPrinter>
