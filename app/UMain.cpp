#include "app/UMain.h"

#include "app/AppVersion.h"
#include "app/UBackups.h"
#include "app/UButtonBar.h"
#include "app/UCollections.h"
#include "app/UColumnWidthSettings.h"
#include "app/UDataFolder.h"
#include "app/UEditCollector.h"
#include "app/UFileLocations.h"
#include "app/UGameNamesLoader.h"
#include "app/UItemsWindow.h"
#include "app/ULinks.h"
#include "app/ULiveRefresh.h"
#include "app/UMainSettings.h"
#include "app/UNoteFiles.h"
#include "character/UCharInfoThread.h"
#include "character/UCharacterGatherer.h"
#include "character/UClassNames.h"
#include "character/UEquipmentText.h"
#include "character/UItemIndex.h"
#include "character/UItemLookup.h"
#include "character/USaveFolder.h"
#include "core/platform/Errors.h"
#include "core/platform/FatalError.h"
#include "core/platform/FileNames.h"
#include "core/platform/GeneralError.h"
#include "core/platform/TextFile.h"
#include "gamedata/ItemNameCache.h"
#include "widgets/DialogSeam.h"
#include "widgets/QZ_BusyCursor.h"
#include "widgets/QZ_CentreOnScreen.h"
#include "widgets/QZ_DelimitedListBox.h"
#include "widgets/QZ_Dialog.h"
#include "widgets/QZ_Editor.h"
#include "widgets/QZ_EditorForm.h"
#include "widgets/QZ_ElidedLabel.h"
#include "widgets/QZ_ValueListEditor.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kDesignClientWidth = 1410;
constexpr int kDesignClientHeight = 756;
constexpr int kButtonBarHeight = 41;
constexpr int kSavePathMinimumWidth = 60;  // the least of the save path the button bar shows
constexpr int kNotePanelWidth = 474;
constexpr int kPanelHeadingHeight = 16;
constexpr int kEquipmentPanelHeight = 335;
constexpr int kEquipmentRowHeight = 19;
constexpr int kEquipmentSeparatorRow = 12;
constexpr int kGameVersionPanelWidth = 200;
constexpr int kNameColumn = 0;
constexpr int kDifficultyColumn = 8;
constexpr int kCountPanelWidth = 100;
constexpr int kVersionPanelWidth = 100;
// Problems of an unreadable game listed in its warning; the rest are counted.
constexpr int kListedGameProblems = 8;

// A status panel keeps its width, or widens to show all of its text.
void WidenToText(QLabel* APanel, int AWidth) { APanel->setFixedWidth(std::max(AWidth, APanel->sizeHint().width())); }

const char* const kBuiltInItemNamesText = "Item names missing? Use Game Folder";
const char* const kBuiltInItemNamesTip =
    "Only the items of the built-in table are named; the others show the name of their game record.\n"
    "Choose the game's folder with the Game Folder button to name every item as the game does.";
const char* const kGameItemNamesText = "Item names from the game at ";

// Thrown once a fatal file error has been reported: leaves the running
// handler without any further work.
struct TProgramEnding {};

// The character list's columns.
struct TColumnSpec {
  const char* Header;
  int Width;
  TDelimitedListModel::TAlignment Alignment;
  const char* Format;
};

const std::array<TColumnSpec, 10> kCharacterColumns{{
    {"Name", 150, TDelimitedListModel::taLeftJustify, "0þþTahomaþ8388608þ8þ1"},
    {"Title", 120, TDelimitedListModel::taLeftJustify, "0þþTahomaþ0þ8þ1"},
    {"Level", 50, TDelimitedListModel::taRightJustify, "2þ0þCourier Newþ0þ9þ0"},
    {"Sex", 50, TDelimitedListModel::taLeftJustify, "0þþTahomaþ0þ8þ0"},
    {"Class 1", 120, TDelimitedListModel::taLeftJustify, "0þþTahomaþ0þ8þ0"},
    {"Class 2", 120, TDelimitedListModel::taLeftJustify, "0þþTahomaþ0þ8þ0"},
    {"Iron", 80, TDelimitedListModel::taRightJustify, "2þ0,þCourier Newþ0þ9þ0"},
    {"Devotions", 70, TDelimitedListModel::taRightJustify, "2þ0þCourier Newþ0þ9þ0"},
    {"Difficulty", 70, TDelimitedListModel::taLeftJustify, "0þþTahomaþ0þ8þ0"},
    {"Hardcore", 5000, TDelimitedListModel::taLeftJustify, "0þþTahomaþ0þ8þ0"},
}};

// The blank key of the separator row that follows "Relic"; it is never filled.
const QString kEquipmentSeparatorKey = QStringLiteral(" ");

const char* const kAskForSavePathText =
    "You need to point to the Grim Dawn Save Directory\r\n"
    "\r\n"
    "If you are using local saves, the files will be in \r\n"
    "C:\\Users\\<username>\\Documents\\My Games\\Grim Dawn\\save\r\n"
    "\r\n"
    "If you use Steam cloud saving the files will be in somewhere like\r\n"
    "C:\\Program Files (x86)\\Steam\\userdata\\<folder of numbers>\\219990\\remote\\save";

QLabel* MakeHeading(const QString& ACaption, QWidget* AParent) {
  auto* heading = new QLabel(ACaption, AParent);
  heading->setAlignment(Qt::AlignCenter);
  heading->setFixedHeight(kPanelHeadingHeight);
  return heading;
}

QPushButton* MakeButton(const QString& AName, const QString& ACaption, QWidget* AParent) {
  auto* button = new QPushButton(ACaption, AParent);
  button->setObjectName(AName);
  return button;
}

}  // namespace

// ---------------------------------------------------------------- creation

TFMain::TFMain(const QString& AProgramFile, QWidget* AParent) : TFMain(PortableFileLocations(AProgramFile), AParent) {}

TFMain::TFMain(const TFileLocations& ALocations, QWidget* AParent)
    : QMainWindow(AParent), FIniFile(ALocations.IniFile), FNotesPath(ALocations.NotesPath) {
  FCollectionsFile = FNotesPath + QStringLiteral("Collections.ini");
  FLinkFile = FNotesPath + QStringLiteral("WebLinks.ini");
  setObjectName(QStringLiteral("FMain"));
  setWindowTitle(QStringLiteral("Grim Dawn Characters"));
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  setMinimumSize(800, 500);
  resize(kDesignClientWidth, kDesignClientHeight);
  CreateControls();
  CreateNotesEditor();
  FLiveRefresh = new TLiveRefresh(*this);
}

TFMain::~TFMain() { FreeRowObjects(); }

void TFMain::CreateControls() {
  auto* client = new QWidget(this);
  auto* clientLayout = new QVBoxLayout(client);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  clientLayout->setSpacing(0);

  auto* upper = new QHBoxLayout;
  upper->setContentsMargins(0, 0, 0, 0);
  upper->setSpacing(0);
  CreateCharacterList();
  upper->addWidget(dlbChars, 1);
  upper->addWidget(CreateNotePanel());
  clientLayout->addLayout(upper, 1);
  clientLayout->addWidget(CreateButtonBar());
  setCentralWidget(client);

  CreateStatusBar();
}

QWidget* TFMain::CreateButtonBar() {
  auto* bar = new TButtonBar(kDesignClientWidth, kButtonBarHeight, this);
  bar->setObjectName(QStringLiteral("pnButtons"));
  constexpr int top = 8;
  constexpr int height = 25;

  btnRefresh = MakeButton(QStringLiteral("btnRefresh"), QStringLiteral("Refresh"), bar);
  btnRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  btnPath = MakeButton(QStringLiteral("btnPath"), QStringLiteral("Character Save Path"), bar);
  lbSavePath = new TElidedLabel(bar);
  lbSavePath->setObjectName(QStringLiteral("lbSavePath"));
  btnGameFolder = MakeButton(QStringLiteral("btnGameFolder"), QStringLiteral("Game Folder"), bar);
  btnGameFolder->setToolTip(
      QStringLiteral("Choose the folder Grim Dawn is installed in, to name items as the game does"));
  btnNotes = MakeButton(QStringLiteral("btnNotes"), QStringLiteral("General Notes"), bar);
  btnLinks = MakeButton(QStringLiteral("btnLinks"), QStringLiteral("Webpage Links"), bar);
  btnCollections = MakeButton(QStringLiteral("btnCollections"), QStringLiteral("Specialized Collectors"), bar);
  btnItems = MakeButton(QStringLiteral("btnItems"), QStringLiteral("Items"), bar);
  btnItems->setToolTip(QStringLiteral("Find any item across every character and shared stash (Ctrl+I)"));
  btnClose = MakeButton(QStringLiteral("btnClose"), QStringLiteral("&Close"), bar);
  btnClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

  bar->Place(btnRefresh, 6, 75, TButtonBar::akLeft, top, height);
  bar->Place(btnPath, 90, 143, TButtonBar::akLeft, top, height);
  bar->Place(lbSavePath, 240, 308, TButtonBar::akLeftRight, top, height);
  btnBackups = MakeButton(QStringLiteral("btnBackups"), QStringLiteral("Backups"), bar);
  btnBackups->setToolTip(QStringLiteral("The copies Quillmark keeps of the selected character's save"));
  bar->Place(btnBackups, 554, 100, TButtonBar::akRight, top, height);
  bar->Place(btnGameFolder, 660, 100, TButtonBar::akRight, top, height);
  bar->Place(btnItems, 766, 75, TButtonBar::akRight, top, height);
  bar->Place(btnNotes, 847, 153, TButtonBar::akRight, top, height);
  bar->Place(btnLinks, 1006, 153, TButtonBar::akRight, top, height);
  bar->Place(btnCollections, 1165, 153, TButtonBar::akRight, top, height);
  bar->Place(btnClose, 1324, 75, TButtonBar::akRight, top, height);
  // Never so narrow that a caption is cut or none of the save path shows.
  setMinimumWidth(std::max(minimumWidth(), bar->MinimumArrangedWidth() + kSavePathMinimumWidth));

  auto guarded = [this](void (TFMain::*AHandler)()) {
    return [this, AHandler] { Guarded([&] { (this->*AHandler)(); }); };
  };
  connect(btnRefresh, &QPushButton::clicked, this, guarded(&TFMain::btnRefreshClick));
  connect(btnPath, &QPushButton::clicked, this, guarded(&TFMain::btnPathClick));
  connect(btnGameFolder, &QPushButton::clicked, this, guarded(&TFMain::btnGameFolderClick));
  connect(btnNotes, &QPushButton::clicked, this, guarded(&TFMain::btnNotesClick));
  connect(btnLinks, &QPushButton::clicked, this, guarded(&TFMain::btnLinksClick));
  connect(btnCollections, &QPushButton::clicked, this, guarded(&TFMain::btnCollectionsClick));
  connect(btnBackups, &QPushButton::clicked, this, guarded(&TFMain::btnBackupsClick));
  connect(btnItems, &QPushButton::clicked, this, guarded(&TFMain::btnItemsClick));
  auto* itemsShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
  connect(itemsShortcut, &QShortcut::activated, this, guarded(&TFMain::btnItemsClick));
  connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
  return bar;
}

QWidget* TFMain::CreateNotePanel() {
  pnNotes = new QWidget(this);
  pnNotes->setObjectName(QStringLiteral("pnNotes"));
  pnNotes->setFixedWidth(kNotePanelWidth);
  auto* layout = new QVBoxLayout(pnNotes);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  pnNoteHeader = MakeHeading(QStringLiteral("Notes"), pnNotes);
  pnNoteHeader->setObjectName(QStringLiteral("pnNoteHeader"));
  meNotes = new QPlainTextEdit(pnNotes);
  meNotes->setObjectName(QStringLiteral("meNotes"));
  meNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  meNotes->installEventFilter(this);
  pnEquipmentHeader = MakeHeading(QStringLiteral("Equipment"), pnNotes);

  pnEquipment = new QWidget(pnNotes);
  pnEquipment->setObjectName(QStringLiteral("pnEquipment"));
  pnEquipment->setFixedHeight(kEquipmentPanelHeight);
  pnEquipment->setEnabled(false);
  // The panel only takes no input; its grid stays as readable as an enabled one.
  QPalette readable = pnEquipment->palette();
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto colorRole = static_cast<QPalette::ColorRole>(role);
    readable.setColor(QPalette::Disabled, colorRole, readable.color(QPalette::Active, colorRole));
  }
  pnEquipment->setPalette(readable);
  auto* equipmentLayout = new QVBoxLayout(pnEquipment);
  equipmentLayout->setContentsMargins(0, 0, 0, 0);
  veEquipment = new TValueListEditor(pnEquipment);
  veEquipment->setObjectName(QStringLiteral("veEquipment"));
  veEquipment->SetReadOnly(true);
  veEquipment->SetTitlesVisible(false);
  veEquipment->setSelectionBehavior(QAbstractItemView::SelectRows);
  veEquipment->setSelectionMode(QAbstractItemView::SingleSelection);
  veEquipment->setShowGrid(true);
  veEquipment->verticalHeader()->setMinimumSectionSize(1);
  veEquipment->verticalHeader()->setDefaultSectionSize(kEquipmentRowHeight);
  veEquipment->horizontalHeader()->setSectionResizeMode(TValueListEditor::KeyColumn, QHeaderView::Fixed);
  veEquipment->horizontalHeader()->setStretchLastSection(true);
  veEquipment->setColumnWidth(TValueListEditor::KeyColumn, 150);
  veEquipment->setColumnWidth(TValueListEditor::ValueColumn, 310);
  for (int row = 0; row < EquipmentSlotCount; ++row) {
    if (row == kEquipmentSeparatorRow) veEquipment->AppendRow(kEquipmentSeparatorKey, QString());
    veEquipment->AppendRow(EquipmentSlotsInDisplayOrder[static_cast<std::size_t>(row)].GridKey, QString());
  }
  equipmentLayout->addWidget(veEquipment);

  layout->addWidget(pnNoteHeader);
  layout->addWidget(meNotes, 1);
  layout->addWidget(pnEquipmentHeader);
  layout->addWidget(pnEquipment);
  return pnNotes;
}

void TFMain::CreateCharacterList() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Mark1 = PopupMenu1->addAction(QStringLiteral("Edit Character's Specialised Collections"));
  Mark1->setObjectName(QStringLiteral("Mark1"));
  connect(Mark1, &QAction::triggered, this, [this] { Guarded([this] { Mark1Click(); }); });
  mnBackups = PopupMenu1->addAction(QStringLiteral("Backups of This Character\u2026"));
  mnBackups->setObjectName(QStringLiteral("mnBackups"));
  connect(mnBackups, &QAction::triggered, this, [this] { Guarded([this] { btnBackupsClick(); }); });

  dlbChars = new TDelimitedListBox(this);
  dlbChars->setObjectName(QStringLiteral("dlbChars"));
  dlbChars->SetDelimiter(CharacterRowDelimiter);
  dlbChars->SetDelimiterStandIn(CharacterRowDelimiterStandIn);
  dlbChars->SetAllowSorting(true);
  dlbChars->SetMultiSelect(false);
  dlbChars->SetResizableColumns(true);
  dlbChars->SetRowHeight(15);
  dlbChars->SetHeaderHeight(17);
  dlbChars->SetHeaderFont(font());
  dlbChars->SetHeaderVisible(true);
  dlbChars->SetIndicators(false);
  dlbChars->SetSecondarySortColumn(-1);
  dlbChars->SetTrimStrings(false);
  dlbChars->SetAutomaticPopup(true);
  dlbChars->SetPopupMenu(PopupMenu1);
  QStringList formats;
  for (const TColumnSpec& column : kCharacterColumns) {
    dlbChars->AddHeaderSection({QString::fromUtf8(column.Header), column.Width, column.Alignment});
    formats.append(QString::fromUtf8(column.Format));
  }
  dlbChars->SetColumnFormatEditor(formats.join(QStringLiteral("\r\n")));
  dlbChars->Loaded();
  // Players read names without regard to case and difficulties in the game's order.
  dlbChars->SetColumnSortRule(kNameColumn, {true, {}});
  dlbChars->SetColumnSortRule(kDifficultyColumn,
                              {false, {QStringLiteral("Normal"), QStringLiteral("Elite"), QStringLiteral("Ultimate")}});
  PopupMenu1->addAction(dlbChars->FindAction());
  addAction(dlbChars->FindAction());
  addAction(dlbChars->FindNextAction());
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { Mark1->setEnabled(dlbChars->ItemIndex() != -1); });

  dlbChars->OnClick = [this](TDelimitedListBox*) { Guarded([this] { dlbCharsClick(); }); };
  dlbChars->OnDblClick = [this](TDelimitedListBox*) { Guarded([this] { dlbCharsDblClick(); }); };
  dlbChars->SetBeforeSort([this](TDelimitedListModel*) { Guarded([this] { dlbCharsBeforeSort(); }); });
  dlbChars->SetAfterSort([this](TDelimitedListModel*) { Guarded([this] { dlbCharsAfterSort(); }); });
}

void TFMain::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  constexpr int widths[] = {kVersionPanelWidth, kCountPanelWidth, kGameVersionPanelWidth};
  for (int panel = 0; panel < 4; ++panel) {
    auto* label = new QLabel(bar);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(panel));
    if (panel < 3) {
      label->setFixedWidth(widths[panel]);
      label->setAlignment(Qt::AlignCenter);
      bar->addWidget(label);
    } else {
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      bar->addWidget(label, 1);
    }
    FStatusPanels[panel] = label;
  }
  // A click on the count lists the saves that could not be read.
  FStatusPanels[spCharacterCount]->installEventFilter(this);
  ShowItemNameSource();
}

// The general-notes editor: a plain text file shown modally, with save, print
// and spell check; its size comes from the settings file when the window shows.
void TFMain::CreateNotesEditor() {
  etNotes = new TEditText(this);
  etNotes->setObjectName(QStringLiteral("etNotes"));
  etNotes->SetCaption(QStringLiteral("General Notes"));
  etNotes->SetWordWrap(true);
  etNotes->SetOptions({edAllowSave, edAllowPrint, edAllowSpellCheck});
  etNotes->SetReadOnly(false);
  etNotes->SetToolBar(true);
  etNotes->SetColor(clWindow);
  etNotes->SetSource(esTextFile);
  etNotes->SetDisplayModal(true);
  etNotes->SetWidth(TMainSettings::DefaultNotesWidth);
  etNotes->SetHeight(TMainSettings::DefaultNotesHeight);
}

QSize TFMain::NotesEditorSize() const { return {etNotes->Width(), etNotes->Height()}; }

QString TFMain::StatusPanelText(TStatusPanel APanel) const { return FStatusPanels[APanel]->text(); }

void TFMain::SetStatusPanelText(TStatusPanel APanel, const QString& AText) { FStatusPanels[APanel]->setText(AText); }

QString TFMain::GeneralNotesFile() const { return FNotesPath + QStringLiteral("GeneralNotes.doc"); }

// ---------------------------------------------------------------- handler frame

void TFMain::Guarded(const std::function<void()>& AHandler) {
  if (FEnded) return;
  try {
    RunGuarded(AHandler);
  } catch (const TProgramEnding&) {
    // Reported already; the program ends after this event.
  }
}

void TFMain::FatalFileError(const QString& AKind, const QString& AFileName, const QString& AReason) {
  FEnded = true;
  ReportFatalError(UnableToProcessMessage(AKind, AFileName, AReason));
  throw TProgramEnding{};
}

// ---------------------------------------------------------------- start-up and close

void TFMain::showEvent(QShowEvent* AEvent) {
  QMainWindow::showEvent(AEvent);
  if (FFormShowQueued) return;
  FFormShowQueued = true;
  // Runs once the window is up, so the start-up dialogs and the wait of the
  // first refresh happen over a visible, live window.
  QTimer::singleShot(0, this, [this] {
    if (FClosed || !isVisible()) return;
    Guarded([this] { FormShow(); });
    FFormShown = true;
  });
}

void TFMain::FormShow() {
  veEquipment->setCurrentCell(kEquipmentSeparatorRow, TValueListEditor::KeyColumn);
  veEquipment->selectRow(kEquipmentSeparatorRow);
  SetStatusPanelText(spVersion, ProgramVersionText());
  QDir().mkpath(FNotesPath);
  QDir().mkpath(QFileInfo(FIniFile).path());
  QDir().mkpath(CacheFolder(FNotesPath));
  RemoveLeftoverTemporaryFiles(FNotesPath, FIniFile);
  // Exchange files no longer go anywhere; ones an older version left in the
  // Notes folder when it was cut short are not characters.
  RemoveLeftoverExchangeFiles(FNotesPath);
  ReadSettings();
  LoadItemNames(GameFolderToUse());
  if (FSavePath == TMainSettings::NoSavePath()) {
    AskForSavePath();
  } else {
    RefreshCharacters();
  }
  lbSavePath->setText(FSavePath);
  if (!QFileInfo::exists(FCollectionsFile)) CreateDefaultCollections(FCollectionsFile);
  dlbCharsClick();
}

QString TFMain::MainPath() const { return FSavePath + QStringLiteral("main") + PathDelimiter(); }

void TFMain::ReadSettings() {
  const TMainSettings settings(FIniFile);
  FSavePath = settings.SavePath();
  FChosenGameFolder = settings.GameFolder();
  TColumnWidthSettings(FIniFile).Restore(*dlbChars);
  const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const QSize screenSize =
      target != nullptr ? target->geometry().size() : QSize(kDesignClientWidth, kDesignClientHeight);
  // Sizes from the file never exceed the screen (a width of 2,000,000,000
  // would make a window of gigabytes); on a screen smaller than the window's
  // design size, up to that size is kept.
  const QSize available = (target != nullptr ? target->availableGeometry().size() : screenSize)
                              .expandedTo(QSize(kDesignClientWidth, kDesignClientHeight));
  ApplyWindowSize(settings.FormSize(screenSize - QSize(100, 100)).boundedTo(available).expandedTo(minimumSize()));
  const QSize notesSize = settings.NotesEditorSize().boundedTo(available).expandedTo(QSize(100, 100));
  etNotes->SetWidth(notesSize.width());
  etNotes->SetHeight(notesSize.height());
  const TMainSettings::TNotesEditorView notesView = settings.NotesEditorView();
  QFont notesFont;
  if (!notesView.Font.isEmpty() && notesFont.fromString(notesView.Font)) etNotes->SetFont(notesFont);
  etNotes->SetWordWrap(notesView.WordWrap);
  etNotes->SetMaximized(notesView.Maximized);
}

void TFMain::ApplyWindowSize(const QSize& AOuterSize) {
  FFrameExtra = frameGeometry().size() - geometry().size();
  resize(AOuterSize - FFrameExtra);
  CentreOnItsScreen(*this);
}

QSize TFMain::OuterSize() const { return size() + FFrameExtra; }

void TFMain::AskForSavePath() {
  Dialog::Warning(QString::fromUtf8(kAskForSavePathText), false, this);
  btnPathClick();
}

void TFMain::closeEvent(QCloseEvent* AEvent) {
  if (FRefreshing) {
    // Closing now would free what the waiting refresh still fills in.
    FCloseAfterRefresh = true;
    AEvent->ignore();
    return;
  }
  // Before start-up has run there is nothing to save, and the settings file
  // must not get default sizes in place of the stored ones.
  if (!FClosed && FFormShown) {
    FClosed = true;
    Guarded([this] { FormClose(); });
  }
  AEvent->accept();
}

void TFMain::FormClose() {
  meNotesExit();
  FreeRowObjects();
  WriteCloseSettings();
  FItemLookup.reset();
}

// Writes to the settings file; a failed write is a fatal report.
void TFMain::WriteSettings(const std::function<void(TMainSettings&)>& AWrite) {
  TMainSettings settings(FIniFile);
  try {
    AWrite(settings);
  } catch (const EError& error) {
    FatalFileError(QStringLiteral("INI"), FIniFile, error.Message());
  }
}

void TFMain::WriteCloseSettings() {
  WriteSettings([this](TMainSettings& settings) {
    settings.WriteFormSize(OuterSize());
    settings.WriteNotesEditorSize(NotesEditorSize());
    const bool ownFont = etNotes->Font() == TEditTextForm::DefaultTextFont();
    settings.WriteNotesEditorView(
        {ownFont ? QString() : etNotes->Font().toString(), etNotes->WordWrap(), etNotes->Maximized()});
    std::vector<int> designWidths;
    for (const TColumnSpec& column : kCharacterColumns) designWidths.push_back(column.Width);
    TColumnWidthSettings(FIniFile).Save(*dlbChars, designWidths);
  });
}

// ---------------------------------------------------------------- buttons

// Asks for a folder with the folder picker; false when none was chosen.
bool TFMain::PickFolder(const QString& ATitle, const QString& APickerName, const QString& AStart, QString& AFolder) {
  QFileDialog picker(this, ATitle);
  picker.setObjectName(APickerName);
  picker.setFileMode(QFileDialog::Directory);
  picker.setOption(QFileDialog::ShowDirsOnly, true);
  picker.setDirectory(AStart);
  if (DialogSeam::Exec(picker) != QDialog::Accepted) return false;
  const QStringList chosen = picker.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return false;
  AFolder = QDir::toNativeSeparators(chosen.first());
  return true;
}

void TFMain::btnPathClick() {
  if (FRefreshing) return;
  QString folder;
  if (!PickFolder(QStringLiteral("Select the GRIM DAWN Save Directory"), QStringLiteral("SaveFolderPicker"),
                  SaveFolderPickerStart(), folder))
    return;
  // A folder one level off is taken for the one that holds "main".
  const TSaveFolderChoice choice = ChooseSaveFolder(folder);
  FSavePath = IncludeTrailingPathDelimiter(choice.Folder);
  lbSavePath->setText(FSavePath);
  WriteSettings([this](TMainSettings& settings) { settings.WriteSavePath(FSavePath); });
  // A save folder inside the game's Proton prefix can show where the game is.
  if (FGameFolder.isEmpty()) {
    const QString gameFolder = GameFolderToUse();
    if (!gameFolder.isEmpty()) LoadItemNames(gameFolder);
  }
  RefreshCharacters();
  if (!choice.Notice.isEmpty()) SetStatusPanelText(spMessage, choice.Notice);
  // The memo still holds the note of a character of the old list; showing
  // the selected row keeps the next memo exit from saving it under the name
  // of whatever character now sits at that position.
  dlbCharsClick();
}

// Until a save directory is chosen, the picker starts in the first save
// folder found on this computer.
QString TFMain::SaveFolderPickerStart() const {
  if (FSavePath != TMainSettings::NoSavePath()) return FSavePath;
  const QString suggested = TGameLocations(FGameSearchPlaces).SuggestedSaveFolder();
  return suggested.isEmpty() ? FSavePath : suggested;
}

// The chosen folder is stored and its names replace those in use; the list
// is refreshed so the equipment is named anew.
void TFMain::btnGameFolderClick() {
  if (FRefreshing) return;
  QString folder;
  if (!PickFolder(QStringLiteral("Select the GRIM DAWN Game Folder"), QStringLiteral("GameFolderPicker"),
                  FGameFolder.isEmpty() ? FGameSearchPlaces.Home : FGameFolder, folder))
    return;
  FChosenGameFolder = folder;
  WriteSettings([&folder](TMainSettings& settings) { settings.WriteGameFolder(folder); });
  LoadItemNames(folder);
  btnRefreshClick();
}

void TFMain::btnNotesClick() {
  const QString fileName = GeneralNotesFile();
  if (!QFileInfo::exists(fileName)) WriteFileBytesAtomic(fileName, QByteArray());
  etNotes->SetFileName(fileName);
  // Modal; when it closes the editor keeps the window's last size for FormClose.
  etNotes->Execute(this);
}

void TFMain::RunDialogWindow(QDialog& AWindow) { DialogSeam::Exec(AWindow); }

void TFMain::btnCollectionsClick() {
  TFCollections window(nullptr, this);
  window.SetCollectionsFile(FCollectionsFile);
  RunDialogWindow(window);
}

void TFMain::btnLinksClick() {
  TFLinks window(nullptr, this);
  window.SetLinkFile(FLinkFile);
  RunDialogWindow(window);
}

void TFMain::Mark1Click() {
  if (dlbChars->ItemIndex() == -1) return;
  TFEditCollector window(nullptr, this);
  window.SetCollectionsFile(FCollectionsFile);
  window.SetCharacter(dlbChars->GetField(dlbChars->ItemIndex(), 0));
  RunDialogWindow(window);
}

void TFMain::btnBackupsClick() {
  const int row = dlbChars->ItemIndex();
  TFBackups window(FLiveRefresh->BackupsFolder(), FSavePath, row == -1 ? QString() : dlbChars->GetField(row, 0), this);
  RunDialogWindow(window);
}

// ---------------------------------------------------------------- item names

// The folder chosen by hand, else the one found on this computer.
QString TFMain::GameFolderToUse() const {
  if (!FChosenGameFolder.isEmpty()) return FChosenGameFolder;
  return QDir::toNativeSeparators(TGameLocations(FGameSearchPlaces).FindGameFolder(FSavePath));
}

// The built-in names with the game's merged in, from the cache in the Notes
// folder while the game files are unchanged. A game whose files cannot all be
// read is reported once and adds nothing: names from part of its layers could
// be those of items a later layer renames, and the built-in table is whole.
void TFMain::LoadItemNames(const QString& AGameFolder) {
  FGameFolder = AGameFolder;
  FUsesGameItemNames = false;
  QStringList gameLines;
  QStringList classLines;
  if (!AGameFolder.isEmpty()) {
    TItemNameCacheResult names;
    {
      // The window handles its events while a worker reads the names: as
      // during a refresh, another refresh is refused and a close waits.
      const TBusyCursor busy;
      FStatusPanels[spGameVersion]->setText(QStringLiteral("Reading item names from the game\u2026"));
      const TWorkerWait wait(*this);
      try {
        names = TGameNamesLoader::Load(AGameFolder, ItemNameCacheFile(FNotesPath), this);
      } catch (const std::exception& error) {
        names.Outcome = TItemNameCacheOutcome::Failed;
        names.Problems = QStringList{QString::fromLocal8Bit(error.what())};
      }
    }
    if (names.Outcome == TItemNameCacheOutcome::Failed) {
      ReportUnreadableGame(AGameFolder, names.Problems);
    } else {
      gameLines = std::move(names.Lines);
      classLines = std::move(names.ClassNameLines);
      FUsesGameItemNames = true;
    }
    // The names are good; only the next start will read the game again.
    if (!names.CacheProblem.isEmpty()) {
      SetStatusPanelText(spMessage, QStringLiteral("Item name cache not written: ") + names.CacheProblem);
    }
  }
  SetCurrentClassNames(std::make_shared<const TClassNames>(classLines));
  FItemLookup = std::make_unique<TItemLookup>(TItemNames(gameLines));
  ShowItemNameSource();
}

void TFMain::ReportUnreadableGame(const QString& AGameFolder, const QStringList& AProblems) {
  QStringList lines{QStringLiteral("The item names could not be read from the game at ") +
                        QDir::toNativeSeparators(AGameFolder) + QLatin1Char(':'),
                    QString()};
  lines += AProblems.first(std::min<qsizetype>(AProblems.size(), kListedGameProblems));
  if (AProblems.size() > kListedGameProblems) {
    lines << QStringLiteral("and %1 more").arg(AProblems.size() - kListedGameProblems);
  }
  lines << QString() << QStringLiteral("The built-in item names are used.");
  Dialog::Warning(lines.join(QStringLiteral("\r\n")), false, this);
}

// Status panel 2 tells where the item names come from; it widens to show the
// whole game folder.
void TFMain::ShowItemNameSource() {
  QLabel* panel = FStatusPanels[spGameVersion];
  const QString text = FUsesGameItemNames
                           ? QString::fromUtf8(kGameItemNamesText) + QDir::toNativeSeparators(FGameFolder)
                           : QString::fromUtf8(kBuiltInItemNamesText);
  panel->setText(text);
  panel->setToolTip(FUsesGameItemNames ? text : QString::fromUtf8(kBuiltInItemNamesTip));
  WidenToText(panel, kGameVersionPanelWidth);
}

// ---------------------------------------------------------------- refresh

// Frees the rows' equipment and empties the list, as one change of the list:
// not one re-split and re-measure of every row per row, nor one of rows about
// to go.
void TFMain::FreeRowObjects() {
  TStringList& items = dlbChars->Items();
  TUpdateScope update(items);
  for (int row = 0; row < items.Count(); ++row) {
    delete items.Objects(row);
    items.PutObject(row, nullptr);
  }
  items.Clear();
}

void TFMain::RefreshCharacters() {
  // Events are handled while the workers run; a refresh asked for meanwhile
  // would clear the list under the one that waits, so it is refused.
  if (FRefreshing) return;
  const TWorkerWait wait(*this);
  // The memo still shows a note of the old list, which is empty meanwhile:
  // text typed now could be saved under no one, so the memo takes none.
  const bool memoReadOnly = meNotes->isReadOnly();
  meNotes->setReadOnly(true);
  const auto memoBack = qScopeGuard([this, memoReadOnly] { meNotes->setReadOnly(memoReadOnly); });

  FreeRowObjects();
  FillCharacterList();
  FLiveRefresh->CharactersRead();
  emit CharactersRefreshed();
}

TFMain::TWorkerWait::TWorkerWait(TFMain& AWindow)
    : FWindow(AWindow), FWasWaiting(std::exchange(AWindow.FRefreshing, true)) {}

TFMain::TWorkerWait::~TWorkerWait() {
  FWindow.FRefreshing = FWasWaiting;
  if (!FWasWaiting) FWindow.CloseIfAskedDuringWait();
}

// A close put off while the window waited on workers happens now.
void TFMain::CloseIfAskedDuringWait() {
  if (!FCloseAfterRefresh) return;
  FCloseAfterRefresh = false;
  QTimer::singleShot(0, this, &QWidget::close);
}

void TFMain::FillCharacterList() {
  // A character whose save could not be read has no row; the count says how
  // many there are and a click on it lists them.
  if (!FItemLookup) FItemLookup = std::make_unique<TItemLookup>(TItemNames());
  FReadProblems.clear();
  // The same workers read every item for the Items window.
  TItemCollector items;
  items.ReadSharedStashes(FSavePath);
  TGatherResult gathered = GatherCharacters(MainPath(), *FItemLookup, &items);
  TUpdateScope update(dlbChars->Items());
  for (TGatheredCharacter& character : gathered.Characters) {
    dlbChars->Items().AddObject(character.Row, character.Equipment.release());
  }
  const bool foundSaves = !gathered.Characters.empty() || !gathered.Failures.empty();
  FReadProblems = std::move(gathered.Failures);
  QLabel* count = FStatusPanels[spCharacterCount];
  count->setText(CharacterCountText(dlbChars->RowCount(), static_cast<int>(FReadProblems.size())));
  count->setToolTip(ReadProblemsToolTip(FReadProblems));
  count->setCursor(FReadProblems.empty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  WidenToText(count, kCountPanelWidth);
  FItemIndex = std::make_unique<TItemIndex>(items.Take());
  ShowItemIndex();
  ShowNoCharactersNotice(foundSaves);
}

void TFMain::ShowReadProblems() {
  if (FReadProblems.empty()) return;
  TFProblems problems(FReadProblems, this);
  RunDialogWindow(problems);
}

// "No characters found in …" while the save folder has none; the notice goes
// again once it has some.
void TFMain::ShowNoCharactersNotice(bool AFoundSaves) {
  ShowConditionNotice(FNoCharactersNotice, AFoundSaves ? QString() : NoCharactersNotice(FSavePath));
}

void TFMain::ShowConditionNotice(QString& AShown, const QString& ANotice) {
  if (!ANotice.isEmpty()) {
    SetStatusPanelText(spMessage, ANotice);
  } else if (!AShown.isEmpty() && StatusPanelText(spMessage) == AShown) {
    SetStatusPanelText(spMessage, QString());
  }
  AShown = ANotice;
}

// ---------------------------------------------------------------- items

// A shared stash or personal stash that could not be read is named in the
// status bar (the first one, and how many more) until it reads again; its
// items are left out and everything else stays. A hidden Items window takes
// the new index when it is shown again.
void TFMain::ShowItemIndex() {
  QStringList problems;
  for (const TItemProblem& problem : FItemIndex->Problems()) {
    problems << QFileInfo(problem.File).fileName() + QStringLiteral(" skipped: ") + problem.Message;
  }
  QString notice;
  if (!problems.isEmpty()) {
    notice = problems.first();
    if (problems.size() > 1) notice += QStringLiteral(" (and %1 more)").arg(problems.size() - 1);
  }
  ShowConditionNotice(FItemProblemsNotice, notice);
  FItemsWindowStale = FItemsWindow != nullptr && !FItemsWindow->isVisible();
  if (FItemsWindow != nullptr && !FItemsWindowStale) FItemsWindow->SetIndex(*FItemIndex, *FItemLookup);
}

void TFMain::btnItemsClick() {
  if (FItemsWindow == nullptr) {
    FItemsWindow = new TFItems(this);
    connect(FItemsWindow, &TFItems::CharacterChosen, this,
            [this](const QString& AName, const QString&) { Guarded([&] { SelectCharacter(AName); }); });
    FItemsWindowStale = FItemIndex != nullptr;
  }
  if (FItemsWindowStale) FItemsWindow->SetIndex(*FItemIndex, *FItemLookup);
  FItemsWindowStale = false;
  FItemsWindow->show();
  FItemsWindow->raise();
  FItemsWindow->activateWindow();
  FItemsWindow->SearchBox()->setFocus(Qt::OtherFocusReason);
}

// Selects the character's row in the list and shows its note and equipment.
void TFMain::SelectCharacter(const QString& AName) {
  const int row = dlbChars->IndexOfField(AName, 0);
  if (row == -1) return;
  meNotesExit();
  dlbChars->SetItemIndex(row);
  dlbCharsClick();
  activateWindow();
  raise();
}

void TFMain::btnRefreshClick() {
  if (FRefreshing) return;
  const int selected = dlbChars->ItemIndex();
  const QString name = selected == -1 ? QString() : dlbChars->GetField(selected, 0);
  {
    const TBusyCursor busy;
    RefreshCharacters();
  }
  dlbChars->SetItemIndex(dlbChars->IndexOfField(name, 0));
  dlbCharsClick();
}

void TFMain::RefreshAfterSaveChange() {
  Guarded([this] {
    if (FRefreshing || !FFormShown) return;
    const bool typing = meNotes->hasFocus();
    const int cursor = meNotes->textCursor().position();
    const int scroll = meNotes->verticalScrollBar()->value();
    const int selected = dlbChars->ItemIndex();
    const QString name = selected == -1 ? QString() : dlbChars->GetField(selected, 0);
    meNotesExit();
    btnRefreshClick();
    const int now = dlbChars->ItemIndex();
    if (!typing || now == -1 || dlbChars->GetField(now, 0).compare(name, Qt::CaseInsensitive) != 0) return;
    meNotes->setFocus(Qt::OtherFocusReason);
    QTextCursor position = meNotes->textCursor();
    position.setPosition(std::min(cursor, static_cast<int>(meNotes->document()->characterCount()) - 1));
    meNotes->setTextCursor(position);
    meNotes->verticalScrollBar()->setValue(scroll);
  });
}

// ---------------------------------------------------------------- selected character

void TFMain::dlbCharsClick() {
  const int row = dlbChars->ItemIndex();
  if (row == -1) {
    ShowNoCharacter();
    return;
  }
  meNotes->setReadOnly(false);
  const QString name = dlbChars->GetField(row, 0);
  pnNoteHeader->setText(name + QStringLiteral(" - Notes"));
  meNotes->clear();
  const QString fileName = NoteFileName(FNotesPath, name);
  if (QFileInfo::exists(fileName)) {
    try {
      meNotes->setPlainText(ReadNoteText(fileName));
    } catch (const EError& error) {
      FatalFileError(QStringLiteral("NOTES"), fileName, error.Message());
    }
  }
  FShownNote.Loaded(fileName, meNotes->toPlainText());
  ShowEquipmentOf(row);
  dlbChars->SetFocus();
}

void TFMain::ShowEquipmentOf(int ARow) {
  const auto* equipment = ARow < 0 ? nullptr : dynamic_cast<const TEquipment*>(dlbChars->Items().Objects(ARow));
  for (const TEquipmentSlotInfo& slot : EquipmentSlots) {
    const int gridRow = veEquipment->FindRow(slot.GridKey);
    const QString text = equipment != nullptr ? equipment->*slot.TextField : QString();
    veEquipment->SetValue(gridRow, text);
    // The whole text and the record paths behind it, however narrow the cell.
    if (QTableWidgetItem* cell = veEquipment->item(gridRow, TValueListEditor::ValueColumn)) {
      cell->setToolTip(equipment != nullptr ? EquipmentTooltip(text, equipment->Records.at(slot.Slot)) : QString());
    }
  }
}

// With no character there is nothing to keep a note for: the panel is emptied
// and the memo takes no text that would be thrown away.
void TFMain::ShowNoCharacter() {
  pnNoteHeader->setText(QStringLiteral("Notes"));
  meNotes->clear();
  meNotes->setReadOnly(true);
  ShowEquipmentOf(-1);
}

void TFMain::meNotesExit() {
  const int row = dlbChars->ItemIndex();
  if (row == -1) return;
  const QString name = dlbChars->GetField(row, 0);
  pnNoteHeader->setText(name + QStringLiteral(" - Notes"));
  const QString fileName = NoteFileName(FNotesPath, name);
  const QString text = meNotes->toPlainText();
  if (!FShownNote.NeedsWrite(fileName, text)) return;
  try {
    WriteNoteText(fileName, text);
    FShownNote.Written(fileName, text);
  } catch (const EError& error) {
    FatalFileError(QStringLiteral("NOTES"), fileName, error.Message());
  }
}

void TFMain::dlbCharsDblClick() { meNotes->setFocus(Qt::OtherFocusReason); }

void TFMain::dlbCharsBeforeSort() { meNotesExit(); }

void TFMain::dlbCharsAfterSort() { dlbCharsClick(); }

bool TFMain::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FStatusPanels[spCharacterCount] && AEvent->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
    Guarded([this] { ShowReadProblems(); });
    return true;
  }
  if (AWatched == meNotes && AEvent->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(AEvent)->reason();
    // Only a move of the focus to another control of the window leaves the memo.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      Guarded([this] { meNotesExit(); });
    }
  }
  return QMainWindow::eventFilter(AWatched, AEvent);
}
