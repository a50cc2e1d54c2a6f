#pragma once

// The "Problems" window: the character files the last refresh could not
// read, each with the loader's message.

#include "character/UCharacterGatherer.h"

#include <QDialog>
#include <QString>

#include <vector>

class QTreeWidget;

class TFProblems : public QDialog {
  Q_OBJECT

public:
  explicit TFProblems(const std::vector<TGatherFailure>& AProblems, QWidget* AParent = nullptr);

  // The list: column 0 the file, column 1 the message.
  QTreeWidget* ProblemList() const { return lvProblems; }

private:
  QTreeWidget* lvProblems;
};

// The status bar's count: "26 Characters", or "26 Characters, 2 unreadable".
QString CharacterCountText(int ARows, int AUnreadable);
// A short list of the files and messages for a tooltip (the first few, then
// how many more).
QString ReadProblemsToolTip(const std::vector<TGatherFailure>& AProblems);
