/*
 * Builds the Problems dialog from the gatherer's failures, one row per file with its message. The
 * same failure list also gives the status bar's count and its tooltip. The dialog's widgets are
 * parented to it, so Qt deletes them with the dialog.
 */
#include "app/UProblems.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Files named in the tooltip; the rest are counted.
constexpr std::size_t kToolTipFiles = 10;

}  // namespace

TFProblems::TFProblems(const std::vector<TGatherFailure>& AProblems, QWidget* AParent) : QDialog(AParent) {
  setObjectName(QStringLiteral("Problems"));
  setWindowTitle(QStringLiteral("Problems"));
  auto* layout = new QVBoxLayout(this);
  // A single failure gets the singular heading; any other count, zero included, gets the plural
  // heading with the number.
  auto* heading = new QLabel(AProblems.size() == 1
                                 ? QStringLiteral("This character file could not be read:")
                                 : QStringLiteral("These %1 character files could not be read:").arg(AProblems.size()),
                             this);
  heading->setObjectName(QStringLiteral("lbProblems"));
  layout->addWidget(heading);

  lvProblems = new QTreeWidget(this);
  lvProblems->setObjectName(QStringLiteral("lvProblems"));
  lvProblems->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Problem")});
  lvProblems->setRootIsDecorated(false);
  lvProblems->setUniformRowHeights(true);
  lvProblems->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const TGatherFailure& problem : AProblems) {
    auto* item = new QTreeWidgetItem(lvProblems, {QDir::toNativeSeparators(problem.CharFile), problem.Message});
    // Both cells carry their full text as tooltips, so a long path or message can be read in full
    // by hovering over it.
    item->setToolTip(0, item->text(0));
    item->setToolTip(1, problem.Message);
  }
  lvProblems->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  lvProblems->header()->setStretchLastSection(true);
  layout->addWidget(lvProblems);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button emits rejected, so closing with the button ends the dialog the same way
  // Escape does.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(760, 320);
}

QString CharacterCountText(int ARows, int AUnreadable) {
  QString text = QString::number(ARows) + QStringLiteral(" Characters");
  // When no files are unreadable, only the count is shown: 26 rows give "26 Characters", and 2
  // unreadable files add ", 2 unreadable".
  if (AUnreadable > 0) text += QStringLiteral(", %1 unreadable").arg(AUnreadable);
  return text;
}

QString ReadProblemsToolTip(const std::vector<TGatherFailure>& AProblems) {
  if (AProblems.empty()) return QString();
  QStringList lines{QStringLiteral("Could not be read (click for the list):")};
  // Only the first kToolTipFiles failures are listed. With 13 failures, the tooltip has the
  // heading, 10 file lines and "… and 3 more".
  for (std::size_t i = 0; i < AProblems.size() && i < kToolTipFiles; ++i) {
    lines.append(QDir::toNativeSeparators(AProblems[i].CharFile) + QStringLiteral(": ") + AProblems[i].Message);
  }
  if (AProblems.size() > kToolTipFiles) {
    lines.append(QStringLiteral("… and %1 more").arg(AProblems.size() - kToolTipFiles));
  }
  return lines.join(QLatin1Char('\n'));
}
