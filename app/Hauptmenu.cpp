/*
 * Builds and runs the program's main window: a banner, a tool bar, the menu bar, and below them
 * the plant scheme picture beside a read-only description. All state is read from and written to
 * the shared state reached through `s_`. Some commands are connected here to project, catalogue
 * and weather functions. Others start disabled until `WireCommand` gives them a handler, or until
 * `FormOrt`, `FormAnlage` and `FormKollektor` are set and `UpdateChainEnabled` runs. Start-up runs
 * in this order: the constructor, then `FormShow`, then the first paint, which starts a 10 ms
 * timer. That timer builds the scheme and starts a 200 ms timer that loads the print header. The
 * location, plant and collector dialogs form a chain that ends in saving and then the EnEV form or
 * the annual simulation. Closing asks whether to save a modified project and stores the window
 * placement and settings.
 */
#include "app/Hauptmenu.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <utility>

#include "project/NeuesProjekt.h"
#include "app/Schema.h"
#include "catalogues/Energie.h"
#include "catalogues/KatalogDienste.h"
#include "catalogues/Kollektoren.h"
#include "catalogues/ProgrammDateien.h"
#include "location/Orte.h"
#include "app/FormProjekt.h"
#include "project/ProjektDatei.h"
#include "project/ProjektLaden.h"
#include "location/Wetter.h"
#include "project/ui/FormProjektInfo.h"
#include "foundation/BigIni.h"
#include "foundation/Language.h"
#include "foundation/Messages.h"
#include "foundation/PrintLayout.h"
#include "foundation/ui/Drucken.h"
#include "foundation/Settings.h"
#include "foundation/TavVar.h"
#include "foundation/TavUtil.h"
#include "foundation/TextTable.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Documents.h"
#include "foundation/ui/ResBitmap.h"
#include "foundation/ui/SysUtilsQt.h"
#include "results/ui/ReportAnlage.h"

namespace tav {

namespace {

// Texts the text table does not hold.
const char* const kKolldat = "&Koll.dat";
const char* const kOrtedat = "&Orte.dat";
const char* const kMN5hourdat = "Met&hour.dat (MN5/MN6)";
const char* const kMeteonormHint = "Datensatz im METEOnorm-Format";
const char* const kHilfe = "     &?";
const char* const kGrafikKopieren = "&Grafik kopieren";
const char* const kEnevKnopf = "EnE&V";
const char* const kEnevHint = "Berechnung nach DIN 4701-10";
// File dialog filters; each one lists both the upper and the lower case extension.
const char* const kProjektFilter = "Tavrel-Projektdateien (*.DAT *.dat)";
const char* const kKollFilter = "Kollektordateien (*.DAT *.dat)";
const char* const kOrteFilter = "Orte-Dateien (*.DAT *.dat *.ALT *.alt)";
const char* const kMN4Filter = "Meteonorm 4.0-Dateien (*.DAT *.dat)";
const char* const kMN5Filter = "Meteonorm 5.0/6.0-Dateien (*.DAT *.dat)";
const char* const kExportPrefix = "Tavrel_";
const char* const kFragebogen = "Fragebogen.pdf";
const char* const kAnschreiben = "AnschreibenTr.doc";

// Layout sizes of the window.
constexpr int kBannerHoehe = 68;
// Fixed height of the tool bar; the orange marker must fit below a button inside it.
constexpr int kLeisteHoehe = 42;
// Height of the orange marker that `MarkToolButton` draws under the active button.
constexpr int kMarkerHoehe = 3;
const QColor kOrange(0xFF, 0x80, 0x00);
// Used on the first start (no stored placement) and in `ApplyPlacement`, where it is cut down to
// the screen's free area.
const QSize kStandardGroesse(872, 864);
const QSize kMindestGroesse(775, 625);

// `fromStdString` reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Looks the key up in the text table of the current language.
QString QT_(TX key) { return Q(T(key)); }

// An empty folder or "." gives an empty `QString`, so the file dialog gets no start folder rather
// than the current-directory mark.
QString Ordner(const std::string& dir) {
  return dir.empty() || dir == "." ? QString() : Q(dir);
}

}  // namespace

// Builds the widgets top to bottom in one column: banner, tool bar, then scheme and description.
// The tool buttons are built before the menus, and `Retranslate` runs last because it sets the
// texts of both.
Hauptmenu::Hauptmenu(WetterSynthese& synthese, QWidget* parent)
    : QMainWindow(parent), s_(G()), synthese_(synthese) {
  setObjectName("Hauptmenu");
  setWindowTitle(Q(s_.folders.ProgName));
  setMinimumSize(kMindestGroesse);
  resize(kStandardGroesse);

  auto* zentrum = new QWidget(this);
  zentrum->setObjectName("Zentrum");
  auto* spalte = new QVBoxLayout(zentrum);
  spalte->setContentsMargins(0, 0, 0, 0);
  spalte->setSpacing(0);

  // Banner with the lettering at its right.
  ImageBanner = new QLabel(zentrum);
  ImageBanner->setObjectName("ImageBanner");
  ImageBanner->setFixedHeight(kBannerHoehe);
  ImageBanner->setScaledContents(true);
  // The `Ignored` policy and a minimum width of 1 keep the banner picture from setting the
  // window's minimum width; scaled contents stretch the picture to whatever width the window has.
  ImageBanner->setMinimumWidth(1);
  ImageBanner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  spalte->addWidget(ImageBanner);
  // The lettering and the logo are children of the banner with no layout: `PlaceLettering`
  // positions them by hand over the picture.
  ImageSchriftli = new QLabel(ImageBanner);
  ImageSchriftli->setObjectName("ImageSchriftli");
  ImageSchriftli->hide();
  ImageSchrift = new QLabel(ImageBanner);
  ImageSchrift->setObjectName("ImageSchrift");
  // At 183 x 34 in a 68 px banner the lettering is placed at y = (68 - 34) / 2 = 17.
  ImageSchrift->setFixedSize(183, 34);
  ImageSchrift->setScaledContents(true);
  ImageLogo = new QLabel(ImageBanner);
  ImageLogo->setObjectName("ImageLogo");
  ImageLogo->hide();

  // Creates `ShapeButtonleiste`, so it must run before the bar is added to the column.
  BuildToolButtons();
  spalte->addWidget(ShapeButtonleiste);

  // Scheme and description side by side.
  auto* inhalt = new QWidget(zentrum);
  inhalt->setObjectName("Inhalt");
  auto* reihe = new QHBoxLayout(inhalt);
  reihe->setContentsMargins(8, 22, 8, 8);
  reihe->setSpacing(11);
  ImageSchema = new QLabel(inhalt);
  ImageSchema->setObjectName("ImageSchema");
  ImageSchema->setFixedSize(309, 275);
  // A right click emits `customContextMenuRequested` instead of opening a default menu; that
  // signal opens the copy menu below.
  ImageSchema->setContextMenuPolicy(Qt::CustomContextMenu);
  reihe->addWidget(ImageSchema, 0, Qt::AlignTop);
  RichEditProjekt = new QTextEdit(inhalt);
  RichEditProjekt->setObjectName("RichEditProjekt");
  RichEditProjekt->setReadOnly(true);
  RichEditProjekt->setTabChangesFocus(true);
  RichEditProjekt->setFrameShape(QFrame::NoFrame);
  reihe->addWidget(RichEditProjekt, 1);
  spalte->addWidget(inhalt, 1);
  setCentralWidget(zentrum);

  PopupMenuKopieren = new QMenu(this);
  PopupMenuKopieren->setObjectName("PopupMenuKopieren");
  GrafikKopieren = PopupMenuKopieren->addAction(kGrafikKopieren);
  GrafikKopieren->setObjectName("GrafikKopieren");
  connect(GrafikKopieren, &QAction::triggered, this, [this] { GrafikKopierenClick(); });
  connect(ImageSchema, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuKopieren->popup(ImageSchema->mapToGlobal(p)); });

  statusBar()->setObjectName("StatusBar1");

  // The two single-shot timers split the work after the first paint: this 10 ms one builds the
  // scheme, then starts `TimerInfo` for the print header.
  TimerAnlgParameter = new QTimer(this);
  TimerAnlgParameter->setObjectName("TimerAnlgParameter");
  TimerAnlgParameter->setSingleShot(true);
  TimerAnlgParameter->setInterval(10);
  connect(TimerAnlgParameter, &QTimer::timeout, this, [this] { TimerAnlgParameterTimer(); });
  TimerInfo = new QTimer(this);
  TimerInfo->setObjectName("TimerInfo");
  TimerInfo->setSingleShot(true);
  TimerInfo->setInterval(200);
  connect(TimerInfo, &QTimer::timeout, this, [this] { TimerInfoTimer(); });

  BuildMenus();

  // Each import and export asks for its file through these two members.
  OeffnenDialog = [this](const QString& c, const QString& f, const QString& n, const QString& filter) {
    return WaehleDatei(DateiWahl::Oeffnen, this, c, f, n, filter);
  };
  // The overwrite question is the program's own: it names the project, not the file.
  SpeichernDialog = [this](const QString& c, const QString& f, const QString& n, const QString& filter) {
    return WaehleDatei(DateiWahl::Speichern, this, c, f, n, filter);
  };

  // Runs on every language switch: the Qt translation, all menu and button texts, then the print
  // header.
  SetLanguageSwitchListener([this](int l) {
    SetQtLanguage(LanguageCode(s_.cat, l));
    Retranslate();
    // Without a header of the user's the print header is the hint of the new language.
    DruckKopf().Zeilen = LoadHeaderLines(s_.folders.DatenDir);
  });
  // The stored language name is turned into its number, then into the code Qt uses.
  SetQtLanguage(LanguageCode(s_.cat, LanguageNumber(s_.cat, s_.settings.Sprache)));
  Retranslate();
}

// Clears the listener, so a later language switch cannot call the lambda that captured this
// window.
Hauptmenu::~Hauptmenu() { SetLanguageSwitchListener({}); }

// Creates the bar with its buttons and the map from menu item names to buttons that `WireCommand`
// and `UpdateChainEnabled` use.
void Hauptmenu::BuildToolButtons() {
  ShapeButtonleiste = new QWidget(this);
  ShapeButtonleiste->setObjectName("ShapeButtonleiste");
  ShapeButtonleiste->setFixedHeight(kLeisteHoehe);
  ShapeButtonleiste->setAutoFillBackground(true);
  QPalette p = ShapeButtonleiste->palette();
  p.setColor(QPalette::Window, QColor(0xEC, 0xEF, 0xF1));
  ShapeButtonleiste->setPalette(p);
  auto* leiste = new QHBoxLayout(ShapeButtonleiste);
  leiste->setContentsMargins(6, 6, 6, 10);
  leiste->setSpacing(2);
  // Takes the member pointer by reference, so each call fills the named member.
  const auto knopf = [&](QToolButton*& b, const char* name, const char* glyph) {
    b = new QToolButton(ShapeButtonleiste);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFixedHeight(26);
    // A click does not take the focus away from the widget that had it.
    b->setFocusPolicy(Qt::NoFocus);
    const QImage& bild = LoadResBitmap(glyph);
    b->setIcon(QIcon(QPixmap::fromImage(bild)));
    b->setIconSize(QSize(18, 18));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    leiste->addWidget(b);
  };
  knopf(SpeedButtonNeu, "SpeedButtonNeu", "GlyphNeu");
  knopf(SpeedButtonOeffnen, "SpeedButtonOeffnen", "GlyphOeffnen");
  knopf(SpeedButtonSpeichern, "SpeedButtonSpeichern", "GlyphSpeichern");
  // The gaps divide the buttons into project, input and calculation groups; the stretch after them
  // keeps all of them at the left.
  leiste->addSpacing(10);
  knopf(SpeedButtonAssistent, "SpeedButtonAssistent", "GlyphAssistent");
  knopf(SpeedButtonOrt, "SpeedButtonOrt", "GlyphOrt");
  knopf(SpeedButtonAnlage, "SpeedButtonAnlage", "GlyphAnlage");
  knopf(SpeedButtonKollektor, "SpeedButtonKollektor", "GlyphKollektor");
  knopf(SpeedButtonMeteoImport, "SpeedButtonMeteoImport", "GlyphMeteoImport");
  leiste->addSpacing(10);
  knopf(SpeedButtonMoment, "SpeedButtonMoment", "GlyphMoment");
  knopf(SpeedButtonSimulation, "SpeedButtonSimulation", "GlyphSimulation");
  knopf(SpeedButtonENEV, "SpeedButtonENEV", "GlyphENEV");
  leiste->addStretch(1);
  // The three project buttons show their pictures only.
  for (QToolButton* b : {SpeedButtonNeu, SpeedButtonOeffnen, SpeedButtonSpeichern, SpeedButtonMeteoImport})
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Hidden until the help command finds `MeteoFreigabe` set.
  SpeedButtonMeteoImport->hide();

  // The marker is a child of the bar but not in its layout, so `MarkToolButton` can place it
  // freely under a button.
  ShapeOrange = new QFrame(ShapeButtonleiste);
  ShapeOrange->setObjectName("ShapeOrange");
  ShapeOrange->setAutoFillBackground(true);
  QPalette o = ShapeOrange->palette();
  o.setColor(QPalette::Window, kOrange);
  ShapeOrange->setPalette(o);
  ShapeOrange->hide();

  // Keys are menu item object names: "Waehlen" maps to the open button and "MN5hourdat" to the
  // weather import button. Assistent, Moment and Simulation have no item; `WireCommand` finds
  // those by their own button names.
  knopfFuer_ = {{"Neu", SpeedButtonNeu},         {"Waehlen", SpeedButtonOeffnen},
                {"Speichern", SpeedButtonSpeichern}, {"Ort", SpeedButtonOrt},
                {"Anlage", SpeedButtonAnlage},   {"Kollektor", SpeedButtonKollektor},
                {"MN5hourdat", SpeedButtonMeteoImport}, {"Enev", SpeedButtonENEV}};
  // Only these buttons are connected here. Ort, Anlage and Kollektor go through `KettenDialog`,
  // which sets the marker itself.
  connect(SpeedButtonNeu, &QToolButton::clicked, this,
          [this] { MitMarker(SpeedButtonNeu, [this] { NeuesProjekt(); }); });
  connect(SpeedButtonSpeichern, &QToolButton::clicked, this,
          [this] { MitMarker(SpeedButtonSpeichern, [this] { ProjektSpeichern(); }); });
  connect(SpeedButtonOrt, &QToolButton::clicked, this, [this] { ShowOrtDialog(); });
  connect(SpeedButtonAnlage, &QToolButton::clicked, this, [this] { ShowAnlageDialog(); });
  connect(SpeedButtonKollektor, &QToolButton::clicked, this, [this] { ShowKollektorDialog(); });
  connect(SpeedButtonMeteoImport, &QToolButton::clicked, this,
          [this] { MitMarker(SpeedButtonMeteoImport, [this] { WetterImportieren(true); }); });
  // Off until WireCommand (or UpdateChainEnabled for the chain's dialogs) gives them their window.
  for (QToolButton* b : {SpeedButtonOeffnen, SpeedButtonAssistent, SpeedButtonOrt,
                         SpeedButtonAnlage, SpeedButtonKollektor, SpeedButtonMoment,
                         SpeedButtonSimulation, SpeedButtonENEV})
    b->setEnabled(false);
}

// Items are created with empty texts that `Retranslate` fills. Object names matter, because
// `WireCommand` finds items with `findChild` by name.
void Hauptmenu::BuildMenus() {
  QMenuBar* mb = menuBar();
  mb->setObjectName("MainMenu1");
  const auto item = [this](QMenu* menu, QAction*& a, const char* name,
                           const QKeySequence& kurz = QKeySequence()) {
    a = menu->addAction(QString());
    a->setObjectName(name);
    if (!kurz.isEmpty()) a->setShortcut(kurz);
    return a;
  };
  const auto menue = [&](QMenu*& m, const char* name) {
    m = mb->addMenu(QString());
    m->setObjectName(name);
    // The "Menu" suffix gives each menu's own action a different name from the menu, so
    // `findChild<QAction*>` on a menu name cannot hit it.
    m->menuAction()->setObjectName(QString(name) + "Menu");
  };
  // Items placed straight on the menu bar act as commands, not as menus.
  const auto oben = [&](QAction*& a, const char* name) {
    a = mb->addAction(QString());
    a->setObjectName(name);
  };

  menue(Datei, "Datei");
  item(Datei, Neu, "Neu", QKeySequence(Qt::CTRL | Qt::Key_N));
  item(Datei, Projektinfo, "Projektinfo", QKeySequence(Qt::CTRL | Qt::Key_I));
  item(Datei, Waehlen, "Waehlen", QKeySequence(Qt::CTRL | Qt::Key_O));
  item(Datei, Speichern, "Speichern", QKeySequence(Qt::CTRL | Qt::Key_S));
  item(Datei, Loeschen, "Loeschen");
  Datei->addSeparator();
  item(Datei, ImportProjekt, "ImportProjekt");
  item(Datei, ExportProjekt, "ExportProjekt");
  Datei->addSeparator();
  item(Datei, Datenordner, "Datenordner");
  item(Datei, Druckoptionen, "Druckoptionen");
  item(Datei, Erfassungsbogen1, "Erfassungsbogen1");
  item(Datei, KundenAnschreiben1, "KundenAnschreiben1");
  Datei->addSeparator();
  item(Datei, Beenden, "Beenden");

  menue(Simulation, "Simulation");
  item(Simulation, Rechenmodus, "Rechenmodus");
  // Disabled: it serves as a heading over the two mode items.
  Rechenmodus->setEnabled(false);
  item(Simulation, Momentanleistung, "Momentanleistung");
  item(Simulation, AnlagenSimulation, "AnlagenSimulation");
  // The exclusive group allows at most one mode to be checked; `SetRechenModus` sets both items
  // explicitly as well.
  rechenmodusGruppe_ = new QActionGroup(this);
  for (QAction* a : {Momentanleistung, AnlagenSimulation}) {
    a->setCheckable(true);
    rechenmodusGruppe_->addAction(a);
  }
  Simulation->addSeparator();
  item(Simulation, Start, "Start", QKeySequence(Qt::Key_F5));
  Start->setProperty("HelpContext", 211);
  item(Simulation, Ergebnis, "Ergebnis", QKeySequence(Qt::Key_F6));
  item(Simulation, Optionen, "Optionen");

  oben(Ort, "Ort");
  oben(Anlage, "Anlage");
  oben(Energie, "Energie");
  oben(Kollektor, "Kollektor");

  menue(Extra, "Extra");
  item(Extra, AbsorberDrehung, "AbsorberDrehung", QKeySequence(Qt::CTRL | Qt::Key_R));
  item(Extra, Warmwasser, "Warmwasser", QKeySequence(Qt::CTRL | Qt::Key_W));
  item(Extra, Solarkreisvolumen, "Solarkreisvolumen", QKeySequence(Qt::CTRL | Qt::Key_V));
  item(Extra, Enev, "Enev", QKeySequence(Qt::CTRL | Qt::Key_E));
  Import = Extra->addMenu(QString());
  Import->setObjectName("Import");
  item(Import, KolldatImport, "KolldatImport");
  item(Import, OrtedatImport, "OrtedatImport");
  item(Import, Meteonorm4dat, "Meteonorm4dat");
  item(Import, MN5hourdat, "MN5hourdat");
  Sprachwahl = Extra->addMenu(QString());
  Sprachwahl->setObjectName("Sprachwahl");
  auto* sprachGruppe = new QActionGroup(this);
  // Slot 0 is unused; languages are numbered 1 to `kMaxSprachen`, the same as the catalogue's
  // `SprachListe`.
  Sprache[0] = nullptr;
  for (int i = 1; i <= kMaxSprachen; ++i) {
    // Placeholder name with a two-digit number, e.g. i = 3 gives "Sprache03"; `BuildLanguageMenu`
    // replaces the text.
    const QString name = QString("Sprache%1").arg(i, 2, 10, QChar('0'));
    Sprache[i] = Sprachwahl->addAction(name);
    Sprache[i]->setObjectName(name);
    Sprache[i]->setCheckable(true);
    sprachGruppe->addAction(Sprache[i]);
    // `i` is captured by value, so each item passes its own number.
    connect(Sprache[i], &QAction::triggered, this, [this, i] { Sprache01Click(i); });
  }
  Extra->addSeparator();
  item(Extra, Info, "Info");
  oben(Hilfe1, "Hilfe1");

  // Ctrl+V stays paste inside edit fields: the fields take the key first.
  Solarkreisvolumen->setShortcutContext(Qt::WindowShortcut);
  // A hidden item does not take its short-cut in Qt; the short-cut of the hidden absorber
  // tool still reaches it (once the tool is wired, the item is enabled).
  auto* ctrlR = new QShortcut(AbsorberDrehung->shortcut(), this);
  // The extra short-cut is enabled only while the item is hidden, so one key press never triggers
  // it twice.
  connect(ctrlR, &QShortcut::activated, AbsorberDrehung, &QAction::trigger);
  connect(AbsorberDrehung, &QAction::visibleChanged, ctrlR,
          [this, ctrlR] { ctrlR->setEnabled(!AbsorberDrehung->isVisible()); });

  // From the menu no button is marked, unlike the tool button, which marks itself while the
  // command runs.
  connect(Neu, &QAction::triggered, this, [this] {
    MarkToolButton(nullptr);
    NeuesProjekt();
  });
  connect(Projektinfo, &QAction::triggered, this, [this] { ProjektInfoZeigen(); });
  connect(Speichern, &QAction::triggered, this, [this] { ProjektSpeichern(); });
  connect(ImportProjekt, &QAction::triggered, this, [this] { ProjektImportieren(); });
  connect(ExportProjekt, &QAction::triggered, this, [this] { ProjektExportieren(); });
  connect(Erfassungsbogen1, &QAction::triggered, this,
          [this] { OpenSurveyForm(s_.folders.DatenDir + kFragebogen); });
  connect(KundenAnschreiben1, &QAction::triggered, this,
          [this] { OpenCoverLetter(s_.folders.DatenDir + kAnschreiben); });
  connect(Beenden, &QAction::triggered, this, [this] { close(); });
  // Mode 2 is the momentary output and mode 3 the annual simulation, matching the two calculation
  // buttons in `WireCommand`.
  connect(Momentanleistung, &QAction::triggered, this, [this] { SetRechenModus(2); });
  connect(AnlagenSimulation, &QAction::triggered, this, [this] { SetRechenModus(3); });
  // The titles of the menu bar that open a dialog themselves: the title's highlight goes
  // before the dialog comes up (the menu bar would keep it for as long as the dialog is open).
  // Connected first, so it runs before the command's own slot.
  for (QAction* a : {Ort, Anlage, Kollektor, Energie})
    connect(a, &QAction::triggered, this, [this] {
      if (menuBar()->activeAction()) menuBar()->setActiveAction(nullptr);
    });
  connect(Ort, &QAction::triggered, this, [this] { ShowOrtDialog(); });
  connect(Anlage, &QAction::triggered, this, [this] { ShowAnlageDialog(); });
  connect(Kollektor, &QAction::triggered, this, [this] { ShowKollektorDialog(); });
  // Opens the plant form with `true` and outside the chain, so no further dialog follows it.
  connect(Energie, &QAction::triggered, this, [this] {
    if (!FormAnlage) return;
    MarkToolButton(nullptr);
    s_.run.DialogFuellen = true;
    FormAnlage(true);
    if (s_.run.ProjektGeaendert) InvalidateResults();
    RefreshSchema();
  });
  connect(KolldatImport, &QAction::triggered, this, [this] { KollektorenImportieren(); });
  connect(OrtedatImport, &QAction::triggered, this, [this] { OrteImportieren(); });
  connect(Meteonorm4dat, &QAction::triggered, this, [this] { WetterImportieren(false); });
  connect(MN5hourdat, &QAction::triggered, this, [this] { WetterImportieren(true); });

  // Hidden at show; their commands work.
  for (QAction* a : {AbsorberDrehung, KolldatImport, Meteonorm4dat, MN5hourdat, Datenordner,
                     Erfassungsbogen1, KundenAnschreiben1})
    a->setVisible(false);
  // Off until WireCommand (or UpdateChainEnabled for the chain's dialogs) gives them their window.
  for (QAction* a : {Waehlen, Loeschen, Datenordner, Druckoptionen, Start, Ergebnis, Optionen,
                     Ort, Anlage, Energie, Kollektor, AbsorberDrehung, Warmwasser,
                     Solarkreisvolumen, Enev, Info, Hilfe1})
    a->setEnabled(false);
}

// Runs at construction and on each language switch. Most texts come from the text table; the
// import items, the help title and the copy item keep fixed texts.
void Hauptmenu::Retranslate() {
  const auto text = [](QAction* a, TX key) { a->setText(QT_(key)); };
  Datei->setTitle(QT_(TX::HmenuDatei));
  text(Neu, TX::HmenuProjektNeu);
  text(Projektinfo, TX::HmenuProjektinfo);
  text(Waehlen, TX::HmenuWaehlen);
  text(Speichern, TX::HmenuSpeichern);
  text(Loeschen, TX::HmenuLoeschen);
  text(ImportProjekt, TX::HmenuPImport);
  text(ExportProjekt, TX::HmenuPExport);
  text(Datenordner, TX::HmenuDatenordner);
  text(Druckoptionen, TX::HmenuDruckoptionen);
  text(Erfassungsbogen1, TX::HmenuErfassungsbogen);
  text(KundenAnschreiben1, TX::HmenuAnschreiben);
  text(Beenden, TX::HmenuBeenden);
  Simulation->setTitle(QT_(TX::HmenuSimulation));
  text(Rechenmodus, TX::HmenuRechenmodus);
  text(Momentanleistung, TX::HmenuMomentanleistung);
  text(AnlagenSimulation, TX::HmenuAnlagenSimulation);
  text(Start, TX::HmenuStart);
  text(Ergebnis, TX::HmenuErgebnis);
  text(Optionen, TX::HmenuOptionen);
  text(Ort, TX::HmenuOrt);
  text(Anlage, TX::HmenuAnlage);
  text(Energie, TX::HmenuEnergie);
  text(Kollektor, TX::HmenuKollektor);
  Extra->setTitle(QT_(TX::HmenuExtra));
  text(AbsorberDrehung, TX::HmenuAbsorberdrehung);
  text(Warmwasser, TX::HmenuWarmwasser);
  text(Solarkreisvolumen, TX::HmenuSolarkreisvolumen);
  text(Enev, TX::HmenuEnev);
  Import->setTitle(QT_(TX::HmenuImport));
  KolldatImport->setText(kKolldat);
  OrtedatImport->setText(kOrtedat);
  text(Meteonorm4dat, TX::HmenuMeteonormdat);
  Meteonorm4dat->setToolTip(kMeteonormHint);
  Meteonorm4dat->setStatusTip(kMeteonormHint);
  MN5hourdat->setText(kMN5hourdat);
  Sprachwahl->setTitle(QT_(TX::HmenuSprache));
  text(Info, TX::HmenuInfo);
  Hilfe1->setText(kHilfe);
  GrafikKopieren->setText(kGrafikKopieren);

  // The height is pinned to 26 again each time a button's text is set.
  const auto knopf = [](QToolButton* b, const std::string& caption, const std::string& hint) {
    SetToolButtonText(b, caption, hint);
    b->setFixedHeight(26);
  };
  // An empty caption leaves the button showing only its picture, with the hint as its tooltip.
  knopf(SpeedButtonNeu, "", T(TX::SButtonProjektNeuHint));
  knopf(SpeedButtonOeffnen, "", T(TX::SButtonProjektWaehlenHint));
  knopf(SpeedButtonSpeichern, "", T(TX::SButtonProjektSpeichernHint));
  knopf(SpeedButtonAssistent, T(TX::SButtonAssistent), T(TX::SButtonAssistent));
  knopf(SpeedButtonOrt, T(TX::SButtonOrt), T(TX::SButtonOrtHint));
  knopf(SpeedButtonAnlage, T(TX::SButtonAnlage), T(TX::SButtonAnlageHint));
  knopf(SpeedButtonKollektor, T(TX::SButtonKollektor), T(TX::SButtonKollektorHint));
  knopf(SpeedButtonMeteoImport, "", kMeteonormHint);
  knopf(SpeedButtonMoment, T(TX::SButtonMoment), T(TX::SButtonMomentHint));
  knopf(SpeedButtonSimulation, T(TX::SButtonSimulation), T(TX::SButtonSimulationHint));
  knopf(SpeedButtonENEV, kEnevKnopf, kEnevHint);
  // The bar makes room for longer captions at once, not only at the next layout pass.
  ShapeButtonleiste->layout()->activate();
  // The info form is created lazily, so its title is only updated once it exists.
  if (formProjektInfo_) formProjektInfo_->setWindowTitle(QT_(TX::FormPrjInfoCaption));
}

// Each language slot gets its catalogue caption. A slot is visible only for `kDeutschNr` or when
// its language file exists in the program folder, and only the current language is checked.
void Hauptmenu::BuildLanguageMenu() {
  const CatalogueState& c = s_.cat;
  const int aktuell = LanguageNumber(c, s_.settings.Sprache);
  for (int i = 1; i <= kMaxSprachen; ++i) {
    const TSprache& sp = c.SprachListe[static_cast<std::size_t>(i)];
    QAction* a = Sprache[i];
    a->setText(Q(sp.Caption));
    a->setToolTip(QString::number(i));
    a->setVisible(i == kDeutschNr || LanguageFileExists(s_.folders.ProgDir, sp.Name));
    a->setChecked(i == aktuell);
  }
}

// Prepares the window before it is shown: language menu, calculation mode, banner pictures, the
// enabled state of "new", then placement last.
void Hauptmenu::FormShow() {
  s_.run.DialogFuellen = true;
  BuildLanguageMenu();
  // Any stored mode other than 2 becomes 3; for example a stored 0 starts in annual simulation.
  SetRechenModus(s_.run.RechenModus == 2 ? 2 : 3);
  Ergebnis->setEnabled(false);
  setWindowTitle(Q(s_.folders.ProgName));
  ImageBanner->setPixmap(QPixmap::fromImage(LoadResBitmap("ImageBanner")));
  ImageSchriftli->setPixmap(QPixmap::fromImage(LoadResBitmap("ImageSchriftli")));
  ImageSchrift->setPixmap(QPixmap::fromImage(LoadResBitmap("ImageSchriftre")));
  UpdateNeuEnabled();
  ApplyPlacement();
}

// A placement counts as saved only when both `Links` and `Oben` are non-zero. An unsaved or
// maximised placement starts maximised, except on a small screen.
bool Hauptmenu::StartsMaximised() const {
  const TFensterPos& pos = s_.settings.HMPos;
  const bool gespeichert = pos.Links != 0 && pos.Oben != 0;
  return !s_.screen.KleinerBildschirm && (!gespeichert || pos.Maximiert);
}

// Without a primary screen a 1280 x 1024 area is assumed. A screen counts as small when it is 800
// px wide or less; `StartsMaximised` reads that flag.
void Hauptmenu::ApplyPlacement() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
  s_.screen.KleinerBildschirm = screen && screen->geometry().width() <= 800;
  const TFensterPos& pos = s_.settings.HMPos;
  if (pos.Links != 0 && pos.Oben != 0) {
    RestorePlacement(this, pos);
  } else {
    // Default size, kept on the screen.
    QSize g = kStandardGroesse.boundedTo(area.size());
    resize(g.expandedTo(minimumSize()).boundedTo(area.size()));
    move(area.center() - rect().center());
  }
  // On a small screen the window is capped at 800 x 600 and moved into the bottom right corner of
  // the free area. For example, an 800 x 600 window in an 800 x 600 area lands at 0, 0.
  if (s_.screen.KleinerBildschirm) {
    setMinimumHeight(std::min(600, area.height()));
    const int w = std::min(width(), 800);
    const int h = std::min(height(), 600);
    resize(w, h);
    move(std::max(0, area.right() + 1 - w), std::max(0, area.bottom() + 1 - h));
  }
}

// Needs the banner's real width, so it runs on each resize and on the first paint. The right
// lettering sits 10 px from the right edge, the left one at x = 32, and both are centred
// vertically in the 68 px banner.
void Hauptmenu::PlaceLettering() {
  const int b = ImageBanner->width();
  ImageSchrift->move(b - ImageSchrift->width() - 10, (kBannerHoehe - ImageSchrift->height()) / 2);
  ImageSchriftli->move(32, (kBannerHoehe - ImageSchriftli->sizeHint().height()) / 2);
  ImageLogo->move(b - ImageLogo->width(), 0);
}

// After the bar is laid out again, the button flagged "markiert" is found and the marker is moved
// under it.
void Hauptmenu::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  PlaceLettering();
  if (ShapeOrange->isVisible()) {
    // The marker follows its button when the bar is laid out again.
    for (QToolButton* b : ShapeButtonleiste->findChildren<QToolButton*>())
      if (b->property("markiert").toBool()) MarkToolButton(b);
  }
}

// Only the first paint does anything. It clears both the window's own flag and the shared
// `ErsterPaint` flag.
void Hauptmenu::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (!ersterPaint_) return;
  ersterPaint_ = false;
  s_.run.ErsterPaint = false;
  PlaceLettering();
  // Out of the paint event: what follows may repaint windows and wait for long.
  QTimer::singleShot(0, this, [this] {
    TimerAnlgParameter->start();
    emit ErsterPaint();
  });
}

void Hauptmenu::TimerAnlgParameterTimer() {
  // When the collector dialog can report its height, the height is kept in the settings as
  // `AFPos.Hoehe`.
  if (KollektorDialogHoehe) s_.settings.AFPos.Hoehe = static_cast<std::int16_t>(KollektorDialogHoehe());
  TimerAnlgParameter->stop();
  // The print header loads 200 ms later, after the scheme work below.
  TimerInfo->start();
  // The scheme and the description of the project the start loaded: built here, once.
  RefreshSchema();
  // The collector the EnEV import appended is shown once, on the project's collector.
  if (s_.run.KollektorEditAnfrage && FormKollektorEdit) {
    s_.run.KollektorEditAnfrage = false;
    FormKollektorEdit();
    RefreshSchema();
  }
  // Emitted only after the scheme and any collector edit at start-up are done.
  emit StartFertig();
}

void Hauptmenu::TimerInfoTimer() {
  TimerInfo->stop();
  // The print header lines and the print logo: after the window shows, so the start stays quick.
  LadeDruckKopf(s_);
}

// Redraws the scheme picture and rewrites the description. Every command that can change the
// project calls it at its end.
void Hauptmenu::RefreshSchema() {
  ImageSchema->setPixmap(QPixmap::fromImage(ShowSchema(s_)));
  ReportAnlage(RichEditProjekt, s_, true);
}

// Sets the "markiert" property true only on the given button and false on all others; null clears
// every button and hides the marker.
void Hauptmenu::MarkToolButton(QToolButton* button) {
  for (QToolButton* b : ShapeButtonleiste->findChildren<QToolButton*>())
    b->setProperty("markiert", b == button);
  if (!button) {
    ShapeOrange->hide();
    return;
  }
  // The marker is 2 px below the button, as wide as the button and 3 px tall. For a button at y =
  // 6 with height 26, it spans y 34 to 36 inside the 42 px bar.
  ShapeOrange->setGeometry(button->x(), button->y() + button->height() + 2, button->width(),
                           kMarkerHoehe);
  ShapeOrange->show();
  ShapeOrange->raise();
}

// The marker stays visible while the command runs, for example while its modal dialog is open, and
// is cleared afterwards.
void Hauptmenu::MitMarker(QToolButton* button, const std::function<void()>& befehl) {
  MarkToolButton(button);
  befehl();
  MarkToolButton(nullptr);
}

// Only 2 and 3 check an item; any other value unchecks both items but is still stored.
void Hauptmenu::SetRechenModus(int modus) {
  s_.run.RechenModus = static_cast<std::uint8_t>(modus);
  Momentanleistung->setChecked(modus == 2);
  AnlagenSimulation->setChecked(modus == 3);
}

// Disables the results item, marks the results invalid and closes any open results when a closer
// is set.
void Hauptmenu::InvalidateResults() {
  Ergebnis->setEnabled(false);
  s_.run.ErgebnisGueltig = false;
  if (CloseResults) CloseResults();
}

// Numbers outside 1 to `kMaxSprachen` are ignored. The current energy carrier's text is taken
// before the switch; it is empty when `EnergieNr` lies outside 1 to `EnergieAnzahl`.
void Hauptmenu::Sprache01Click(int i) {
  if (i < 1 || i > kMaxSprachen) return;
  const std::string signatur =
      s_.plant.EnergieNr >= 1 && s_.plant.EnergieNr <= s_.cat.EnergieAnzahl
          ? EnergieText(s_.cat.Energietraeger[static_cast<std::size_t>(s_.plant.EnergieNr)])
          : std::string();
  // A new carrier file is read and the carrier in use found again by its values; with the
  // same file the carrier stays as it is (and nobody is told it was chosen anew).
  if (!SwitchLanguage(s_, Texts(), i)) {
    // Forces the carrier catalogue to be read again from the new file.
    s_.cat.EnergieGeladen = false;
    ReadEnergie(s_, signatur, *this);
  }
  BuildLanguageMenu();
  RefreshSchema();
}

// Created on first use as a child of this window and reused afterwards, so the project info
// survives between openings.
TFormProjektInfo* Hauptmenu::FormProjektInfo() {
  if (!formProjektInfo_) formProjektInfo_ = new TFormProjektInfo(s_, this);
  return formProjektInfo_;
}

// Builds a new bundle of this window and the weather synthesis on each call.
KatalogDienste Hauptmenu::Dienste() { return KatalogDienste(*this, synthese_); }

std::string Hauptmenu::ProjektDatei() const { return ProjektDateiPfad(s_); }

void Hauptmenu::UpdateNeuEnabled() {
  // Both the menu item and the tool button follow the catalogue's project limit.
  const bool moeglich = NeuesProjektMoeglich(s_.cat);
  Neu->setEnabled(moeglich);
  SpeedButtonNeu->setEnabled(moeglich);
}

// --- Project commands ---------------------------------------------------------------------

void Hauptmenu::NeuesProjekt() {
  CatalogueState& c = s_.cat;
  // At the limit the command only refreshes the enabled state and shows the warning.
  if (!NeuesProjektMoeglich(c)) {
    UpdateNeuEnabled();
    ShowMessageLines(T(TX::WarnungMaxAnzahl));
    return;
  }
  PlantState& p = s_.plant;
  KatalogDienste d = Dienste();
  NeuesProjektAnlegen(s_, d, [&] {
    // The new project starts from the info of the project as stored.
    p.Info1 = p.Projekt.Info1;
    p.Info2 = p.Projekt.Info2;
    TFormProjektInfo* dlg = FormProjektInfo();
    dlg->setWindowTitle(QT_(TX::FormPrjInfoNeuCaption));
    dlg->exec();
    // The creation goes ahead only if the info dialog was not cancelled.
    return !s_.run.Abbruch;
  });
  UpdateNeuEnabled();
  RefreshSchema();
}

void Hauptmenu::ProjektInfoZeigen() {
  MarkToolButton(nullptr);
  TFormProjektInfo* dlg = FormProjektInfo();
  dlg->setWindowTitle(QT_(TX::FormPrjInfoCaption));
  dlg->exec();
  if (s_.run.ProjektGeaendert) InvalidateResults();
  RefreshSchema();
}

void Hauptmenu::ProjektSpeichern() {
  // Saves the open project under its number; the save dialog with its choice of number
  // replaces this when the project dialogs are built.
  KatalogDienste d = Dienste();
  WriteProjektDat(ProjektDatei(), s_, d);
  UpdateNeuEnabled();
  RefreshSchema();
}

void Hauptmenu::ProjektImportieren() {
  MarkToolButton(nullptr);
  // Cancelling the file dialog imports nothing, but "new" and the scheme are still refreshed
  // below.
  const QString datei = OeffnenDialog(DialogTitle(QT_(TX::HmenuPImport)),
                                      Ordner(s_.settings.ImportDir), QString(), kProjektFilter);
  if (!datei.isEmpty()) {
    // Starts as No, so an unmodified project is replaced without any question.
    int antwort = mrNo;
    if (s_.run.ProjektGeaendert)
      antwort = Msg().Ask(T(TX::AktuelleDatenSpeichernAbfrage), mbYesNoCancel);
    KatalogDienste d = Dienste();
    bool weiter = antwort == mrNo;
    // Yes saves first, and the import goes ahead only if that save succeeded; Cancel leaves
    // `weiter` false.
    if (antwort == mrYes) weiter = WriteProjektDat(ProjektDatei(), s_, d);
    // A failed import leaves the open project, and so its results, as they were.
    if (weiter && tav::ImportProjekt(s_, datei.toStdString(), d)) InvalidateResults();
    s_.settings.ImportDir = OrdnerVon(datei);
  }
  UpdateNeuEnabled();
  RefreshSchema();
}

void Hauptmenu::ProjektExportieren() {
  MarkToolButton(nullptr);
  // For example, project name "Haus" suggests "Tavrel_Haus.dat".
  const QString vorschlag = Q(kExportPrefix + s_.plant.ProjektName + ".dat");
  const QString datei = SpeichernDialog(DialogTitle(QT_(TX::HmenuPExport)),
                                        Ordner(s_.settings.ImportDir), vorschlag, kProjektFilter);
  if (datei.isEmpty()) return;
  const std::string pfad = datei.toStdString();
  s_.settings.ImportDir = OrdnerVon(datei);
  // Deliberate: none of the program's own files takes an exported project (a catalogue would
  // read its section as an entry, a weather file would be lost), the project file neither:
  // the open project is saved there by "Speichern".
  if (const ProgrammDateiArt art = ArtDerProgrammDatei(s_, pfad); art != ProgrammDateiArt::Keine) {
    ShowMessageLines(TextMit(TX::ProgrammDateiNichtFuerProjekt, {pfad, T(ArtText(art))}));
    return;
  }
  std::error_code ec;
  if (std::filesystem::exists(pfad, ec)) {
    TBigIniFile ini;
    // If the existing file cannot be loaded, nothing is written.
    if (!LadeProjektDatei(pfad, ini)) return;
    // The section of that number however it is spelled ("Projekt 01"), as the save finds it;
    // the question names the project it would replace.
    const std::int32_t nummer = s_.settings.ProjektNummer;
    const std::string sektion = ProjektSektionIn(ini, nummer);
    if (ini.SectionExists(sektion)) {
      const std::string name = ini.ReadString(sektion, "ProjektName", StandardProjektName(nummer));
      ini.DiscardChanges();
      // Any answer other than Yes keeps the existing project in the target file.
      if (Msg().Ask(ReplaceHashMark(T(TX::Projektueberschreiben),
                                    std::to_string(nummer) + " \"" + KurzerProjektName(name) + "\""),
                    mbYesNoKeep) != mrYes)
        return;
    }
    ini.DiscardChanges();
  }
  // The copy elsewhere does not save the open project in the data folder: it stays modified.
  const bool geaendert = s_.run.ProjektGeaendert;
  KatalogDienste d = Dienste();
  WriteProjektDat(pfad, s_, d);
  s_.run.ProjektGeaendert = geaendert;
}

// Suggests the catalogue's own file name in the last import folder; the import folder is
// remembered only after a file was chosen.
void Hauptmenu::KollektorenImportieren() {
  MarkToolButton(nullptr);
  const QString datei = OeffnenDialog(DialogTitle(kKolldat), Ordner(s_.settings.ImportDir),
                                      Q(std::string(KollDatei)), kKollFilter);
  if (datei.isEmpty()) return;
  ImportKollektoren(s_, datei.toStdString(), *this);
  s_.settings.ImportDir = OrdnerVon(datei);
  RefreshSchema();
}

// Same flow as the collector import, with the locations file and its filter.
void Hauptmenu::OrteImportieren() {
  MarkToolButton(nullptr);
  const QString datei = OeffnenDialog(DialogTitle(kOrtedat), Ordner(s_.settings.ImportDir),
                                      Q(std::string(OrteDatei)), kOrteFilter);
  if (datei.isEmpty()) return;
  ImportOrte(s_, datei.toStdString(), *this);
  s_.settings.ImportDir = OrdnerVon(datei);
  RefreshSchema();
}

// Does not clear the marker itself; the tool button calls it through `MitMarker`. The folder is
// remembered and the results invalidated whether or not the file brought a new entry.
void Hauptmenu::WetterImportieren(bool stuendlich) {
  const QString datei = OeffnenDialog(DialogTitle(stuendlich ? kMN5hourdat : QT_(TX::HmenuMeteonormdat)),
                                      Ordner(s_.settings.MeteoDir), QString(),
                                      stuendlich ? kMN5Filter : kMN4Filter);
  if (datei.isEmpty()) return;
  const std::string pfad = datei.toStdString();
  const bool neu = stuendlich ? ReadMN5Datei(s_, pfad, *this) : ReadMeteoDatei(s_, pfad, *this);
  if (neu) {
    s_.run.ProjektGeaendert = true;
    // The editor stores the new entry whichever button closes it; its close makes it the
    // project's location with its own weather years.
    s_.run.OrtEditNr = s_.plant.OrtNr;
    // Set only while the editor or the location selection runs, then cleared again.
    s_.run.MeteoImport = true;
    if (FormOrtEdit) {
      FormOrtEdit();
    } else {
      // Without the editor the location is selected again directly, after its solar climate data
      // is marked as not ready.
      s_.run.SolarklimadatenOK = false;
      OrtUmgebung env{*this, synthese_};
      SelectOrt(s_, s_.plant.OrtNr, env);
    }
    s_.run.MeteoImport = false;
  }
  s_.settings.MeteoDir = OrdnerVon(datei);
  InvalidateResults();
  RefreshSchema();
}

void Hauptmenu::GrafikKopierenClick() {
  QClipboard* cb = QGuiApplication::clipboard();
  cb->clear();
  // Copies the picture as it is shown in the label.
  cb->setImage(ImageSchema->pixmap().toImage());
  statusBar()->showMessage(QT_(TX::MeldungGrafikinZA));
}

// --- Dialog chain and wired windows -------------------------------------------------------

bool Hauptmenu::KettenDialog(QToolButton* button, const std::function<void()>& zeigen) {
  s_.run.DialogFuellen = true;
  MarkToolButton(button);
  zeigen();
  if (s_.run.ProjektGeaendert) InvalidateResults();
  RefreshSchema();
  MarkToolButton(nullptr);
  const bool weiter = s_.run.WeiterModus;
  s_.run.WeiterModus = false;
  return weiter;
}

void Hauptmenu::ShowOrtDialog() {
  // The chain runs location, then plant, then collector; each step continues only if its dialog
  // exists and asked to go on.
  if (FormOrt && KettenDialog(SpeedButtonOrt, FormOrt)) ShowAnlageDialog();
}

void Hauptmenu::ShowAnlageDialog() {
  if (FormAnlage && KettenDialog(SpeedButtonAnlage, [this] { FormAnlage(false); }))
    ShowKollektorDialog();
}

void Hauptmenu::ShowKollektorDialog() {
  // This is the end of the chain.
  if (!FormKollektor || !KettenDialog(SpeedButtonKollektor, FormKollektor)) return;
  // Saved through the save command, then the EnEV form or the annual simulation, each as
  // its tool button does it (nothing while that command is not wired).
  SpeedButtonSpeichern->click();
  // `EnevStart` chooses the EnEV form; otherwise the annual simulation runs.
  QToolButton* weiter = s_.run.EnevStart ? SpeedButtonENEV : SpeedButtonSimulation;
  if (weiter->isEnabled()) weiter->click();
}

// Energie and Anlage both depend on `FormAnlage`. Energie has no tool button, so for it only the
// menu item changes.
void Hauptmenu::UpdateChainEnabled() {
  for (QAction* a : {Ort, Anlage, Energie, Kollektor}) {
    const bool da = a == Ort ? static_cast<bool>(FormOrt)
                    : a == Kollektor ? static_cast<bool>(FormKollektor)
                                     : static_cast<bool>(FormAnlage);
    a->setEnabled(da);
    if (QToolButton* b = ToolButtonFuer(a->objectName())) b->setEnabled(da);
  }
}

// Returns null for names that are not in the map.
QToolButton* Hauptmenu::ToolButtonFuer(const QString& actionName) const {
  const auto it = knopfFuer_.find(actionName);
  return it == knopfFuer_.end() ? nullptr : it->second;
}

// Replaces every earlier slot of the item or button, the ones connected in `BuildMenus` and
// `BuildToolButtons` included, so the handler becomes its only command.
void Hauptmenu::WireCommand(const QString& name, std::function<void()> handler) {
  // A menu item by its name, with the tool button of the same command; or a tool button
  // alone by its own name (the buttons "Moment", "Simulation", "Assistent").
  QAction* a = findChild<QAction*>(name);
  QToolButton* b = a ? ToolButtonFuer(name) : findChild<QToolButton*>(name);
  if (a) {
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    // The results stay out of reach until a run has made them.
    a->setEnabled(a != Ergebnis || s_.run.ErgebnisGueltig);
    connect(a, &QAction::triggered, this, [this, a, handler] {
      MarkToolButton(nullptr);
      handler();
      // The help reveals the weather-import button once the about box's code word was typed.
      if (a == Hilfe1 && s_.run.MeteoFreigabe) SpeedButtonMeteoImport->show();
    });
  }
  if (b) {
    QObject::disconnect(b, &QToolButton::clicked, nullptr, nullptr);
    b->setEnabled(true);
    // The two calculation buttons set their mode first and leave no stale results behind.
    const int modus = b == SpeedButtonMoment ? 2 : b == SpeedButtonSimulation ? 3 : 0;
    connect(b, &QToolButton::clicked, this, [this, b, modus, handler] {
      if (modus != 0) {
        SetRechenModus(modus);
        InvalidateResults();
      }
      MitMarker(b, handler);
    });
  }
}

// --- Closing ------------------------------------------------------------------------------

bool Hauptmenu::SaveSettingsOnClose() {
  // Stores the window placement before writing the settings.
  s_.settings.HMPos = PlacementOf(this);
  return SaveSettings(s_, PrinterToSave(s_));
}

// Returns false to keep the window open. Cancel keeps it open, No closes without saving, and Yes
// closes only if the save succeeds. The settings are saved on every path that closes.
bool Hauptmenu::FormCloseQuery() {
  if (s_.run.ProjektGeaendert) {
    const int antwort =
        ShowIntMessageDlg(T(TX::SpeichernAbfrage), mtConfirmation, mbYesNoCancel);
    // Keeps the answer in the message object's `DialogAntwort`.
    Msg().DialogAntwort = static_cast<std::uint16_t>(antwort);
    if (antwort == mrYes) {
      KatalogDienste d = Dienste();
      // A project that could not be written keeps the program open (the message is shown).
      if (!WriteProjektDat(ProjektDatei(), s_, d)) return false;
    } else if (antwort != mrNo) {
      return false;
    }
  }
  SaveSettingsOnClose();
  return true;
}

void Hauptmenu::closeEvent(QCloseEvent* event) {
  // The close event is ignored, and the window stays open, when the query refuses.
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

// --- Status -------------------------------------------------------------------------------

void Hauptmenu::Status(const std::string& text) {
  // An empty text clears the status bar.
  if (text.empty())
    statusBar()->clearMessage();
  else
    statusBar()->showMessage(Q(text));
}

void Hauptmenu::Pause(int ms) { StatusPause(ms); }

// Qt keeps override cursors on a stack, so each `Busy(true)` needs its own `Busy(false)`.
void Hauptmenu::Busy(bool on) {
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace tav
