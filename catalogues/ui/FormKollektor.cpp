#include "catalogues/ui/FormKollektor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "catalogues/KatalogDialogLogik.h"
#include "catalogues/Kollektoren.h"
#include "foundation/KatalogDiensteDatei.h"
#include "catalogues/Rohre.h"
#include "catalogues/Sortierer.h"
#include "catalogues/ui/FormKollektorEdit.h"
#include "catalogues/ui/KatalogUi.h"
#include "simulation/WerteBereiche.h"
#include "foundation/Messages.h"
#include "foundation/StrSolver.h"
#include "foundation/Sums.h"
#include "foundation/TavMathe.h"
#include "foundation/TavUtil.h"
#include "foundation/ui/BetreteneFelder.h"
#include "foundation/ui/DialogZeile.h"
#include "foundation/ui/FeldTasten.h"
#include "foundation/ui/HilfeFenster.h"
#include "foundation/ui/SysUtilsQt.h"
#include "foundation/ui/ResBitmap.h"
#include "foundation/ui/SeitenTasten.h"

namespace tav {

namespace {
// The total flow's unit: the language's word for litres, per hour.
constexpr const char* kProStunde = "/h";
constexpr const char* kTauscherEinheit = "W/K (m²)";
constexpr const char* kSortMitte = "x = 0,0&5";
constexpr const char* kSortHoch = "x = 0,&1";
constexpr const char* kGruen = "#2D8000";
constexpr const char* kGroupBoxKoll2 = "Kollektorfläche 2. Kollektor";
}  // namespace

// Side and top view of field 1: tilt against the ground, azimuth against north.
class KollSkizze : public QWidget {
 public:
  explicit KollSkizze(QWidget* parent) : QWidget(parent) { setFixedSize(160, 160); }
  void Setze(double neigung, double azimut) {
    neigung_ = neigung;
    azimut_ = azimut;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const double w = width() / 100.0, h = height() / 100.0;
    auto P = [&](double x, double y) { return QPointF(x * w, y * h); };
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(P(5, 35), P(35, 35));
    p.setPen(QPen(QColor(0xCD, 0, 0), 2));
    p.drawLine(P(5, 34), P(5 + 30 * CosDeg(neigung_), 34 - 30 * SinDeg(neigung_)));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(P(93, 95), P(93, 83));
    p.drawLine(P(93, 83), P(91, 87));
    p.drawLine(P(93, 83), P(95, 87));
    p.drawText(QRectF(P(86, 72), P(100, 82)), Qt::AlignCenter, "N");
    // Top view: collector outline, its mark and the arrow of its direction.
    static const double pts[17][2] = {{15, 8}, {15, -8}, {-15, -8}, {-15, 8}, {15, 0}, {-15, 0},
                                      {5, 6},  {5, 2},   {-5, 2},   {-5, 6},  {0, 10}, {0, 22},
                                      {1, 20}, {-1, 20}, {10, -2},  {10, 2},  {0, 5}};
    QPointF q[17];
    for (int i = 0; i < 17; ++i) {
      // North up: azimuth 0 (south) points down, west (positive) to the left.
      const double x = RotateY(azimut_, pts[i][0], pts[i][1]);
      const double y = RotateX(azimut_, pts[i][0], pts[i][1]);
      q[i] = P(x * 1.6 + 60, y * 1.6 + 60);
    }
    p.setPen(QPen(QColor(0xFF, 0, 0), 2));
    p.setBrush(QColor(0xFF, 0, 0, 90));
    p.drawPolygon(q, 4);
    p.drawLine(q[4], q[5]);
    p.setPen(QPen(QColor(0, 0, 0xFF), 1));
    p.setBrush(QColor(0x80, 0x80, 0x80));
    const QPointF mark[4] = {q[6], q[7], q[8], q[9]};
    p.drawPolygon(mark, 4);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(q[10], q[11]);
    p.drawLine(q[11], q[12]);
    p.drawLine(q[11], q[13]);
  }

 private:
  double neigung_ = 0, azimut_ = 0;
};

namespace {


// What a number field takes while typing: far beyond any bound the project file holds, so
// that no digit typed is refused and a value outside is named when the field is left.
constexpr int kTippGrenze = 999999999;

// A number field whose arrows step within Min..Max (wrapping around when asked) while any
// number can be typed: a typed value outside is named when the field is left, not refused
// key by key. An arrow steps from the figure the field shows, typed or in force (the spin box
// reads a typed one only when the field is left: a tilt typed 40 stepped to 46 from the 45
// in force); a text that is no number is refused first, as leaving the field refuses it.
class GrenzFeld : public QDoubleSpinBox {
 public:
  GrenzFeld(double min, double max, QWidget* parent) : QDoubleSpinBox(parent), min_(min), max_(max) {
    setRange(-kTippGrenze, kTippGrenze);
  }
  double Min() const { return min_; }
  double Max() const { return max_; }
  // The refusal of a text that is no number, as on leaving the field.
  std::function<void()> KeineZahl;
  void stepBy(int steps) override {
    bool zahl = false;
    const double gezeigt = ZahlAus(cleanText(), &zahl);
    if (!zahl) {
      if (KeineZahl) KeineZahl();
      return;
    }
    double v = std::trunc(std::clamp(gezeigt, -double(kTippGrenze), double(kTippGrenze))) + steps * singleStep();
    if (wrapping() && v > max_) v = min_ + (v - max_);
    else if (wrapping() && v < min_) v = max_ - (min_ - v);
    setValue(std::clamp(v, min_, max_));
    selectAll();
  }

 protected:
  StepEnabled stepEnabled() const override {
    bool zahl = false;
    const double v = ZahlAus(cleanText(), &zahl);
    if (wrapping() || !zahl) return StepUpEnabled | StepDownEnabled;
    StepEnabled e = StepNone;
    if (v < max_) e |= StepUpEnabled;
    if (v > min_) e |= StepDownEnabled;
    return e;
  }

 private:
  double min_, max_;
};

// The module count: a count typed steps from itself, and its arrows stop at one module; else
// an arrow steps the area beside it as that field shows it (`Pfeil`), since the count is only
// brought up to date with the area when that field is left. Any count can be typed (a count
// below one or beyond the area's bound is named by the area's check).
class AnzahlFeld : public QSpinBox {
 public:
  explicit AnzahlFeld(QWidget* parent) : QSpinBox(parent) { setRange(-kTippGrenze, kTippGrenze); }
  std::function<void(bool auf)> Pfeil;
  void stepBy(int steps) override {
    if (Getippt() || !Pfeil) {
      QSpinBox::stepBy(steps);
      return;
    }
    Pfeil(steps > 0);
    selectAll();
  }

 protected:
  StepEnabled stepEnabled() const override {
    bool zahl = false;
    const double n = ZahlAus(cleanText(), &zahl);
    StepEnabled e = StepUpEnabled;
    if (!Getippt() || !zahl || n > 1) e |= StepDownEnabled;
    return e;
  }

 private:
  bool Getippt() const { return cleanText() != textFromValue(value()); }
};

QDoubleSpinBox* Zahlfeld(const char* name, double min, double max, int dezimalen, QWidget* parent) {
  auto* e = new GrenzFeld(min, max, parent);
  e->setObjectName(name);
  e->setLocale(QLocale(QLocale::German));
  e->setDecimals(dezimalen);
  e->setKeyboardTracking(false);
  e->setMaximumWidth(110);
  return e;
}

}  // namespace

TFormKollektor::TFormKollektor(TavState& s, StatusSink& status, QWidget* parent)
    : QDialog(parent), s_(s), status_(status) {
  setObjectName("FormKollektor");
  setProperty(kHelpContext, 301);
  resize(658, kHoehe);
  FormKollektorEdit = new TFormKollektorEdit(s, status, this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageKeys(this, PageControl1);

  // Page 1: collector type.
  auto* t1 = new QWidget();
  t1->setObjectName("TabSheet1");
  StringGrid1 = new QTableWidget(t1);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setColumnCount(1);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  // Tab leaves the grid; it never moves the chosen collector.
  StringGrid1->setTabKeyNavigation(false);
  StringGrid1->installEventFilter(this);
  KollBearbeitenSpeedButton = Knopf(QT(TX::FormKollUnitKollBearbeitenSpeedButton),
                                    "KollBearbeitenSpeedButton", t1);
  KollNeuSpeedButton = Knopf(QT(TX::FormKollUnitKollNeuSpeedButton), "KollNeuSpeedButton", t1);
  KollLoeschenSpeedButton =
      Knopf(QT(TX::FormKollUnitKollLoeschenSpeedButton), "KollLoeschenSpeedButton", t1);
  KollSuchenSpeedButton =
      Knopf(QT(TX::FormKollUnitKollSuchenSpeedButton), "KollSuchenSpeedButton", t1);
  KollSortSpeedButton = Knopf(QT(TX::FormKollUnitKollSortSpeedButton), "KollSortSpeedButton", t1);
  Image2 = new KennlinieBild(t1);
  Image2->setObjectName("Image2");
  ImageKoll = new QLabel(t1);
  ImageKoll->setObjectName("ImageKoll");
  ImageKoll->setFixedSize(160, 100);
  ImageKoll->setAlignment(Qt::AlignCenter);
  // The grid with the collector's picture below it; the buttons beside the grid's top.
  auto* liste = new QVBoxLayout();
  liste->addWidget(StringGrid1, 1);
  liste->addWidget(ImageKoll, 0, Qt::AlignLeft);
  auto* knoepfe = new QVBoxLayout();
  for (auto* b : {KollBearbeitenSpeedButton, KollNeuSpeedButton, KollLoeschenSpeedButton,
                  KollSuchenSpeedButton, KollSortSpeedButton})
    knoepfe->addWidget(b);
  knoepfe->addWidget(Image2);
  knoepfe->addStretch();
  auto* l1 = new QHBoxLayout(t1);
  l1->addLayout(liste, 1);
  l1->addLayout(knoepfe);
  PageControl1->addTab(t1, QT(TX::FormKollUnitTabSheet1));

  // Page 2: the fields.
  auto* t2 = new QWidget();
  t2->setObjectName("TabSheet2");
  auto baueFeld = [this](QGroupBox* g, const char* suffix) {
    Feld f;
    f.flaeche = new QLineEdit(g);
    f.flaeche->setObjectName(QString("Edit1") + suffix);
    f.flaeche->setToolTip(QT(TX::EditTermSolverHint));
    f.flaeche->setStyleSheet(QString("color: ") + kGruen);
    f.flaeche->setMaximumWidth(90);
    f.flaeche->installEventFilter(this);
    f.anzahl = new AnzahlFeld(g);
    f.anzahl->setObjectName(QString("UpDown1") + suffix);
    f.anzahl->setToolTip(QT(TX::Kollektoren));
    f.anzahl->setKeyboardTracking(false);  // a typed count counts once it is whole
    f.modAnz = new QLabel(g);
    f.modAnz->setObjectName(QString("LabelModAnz") + suffix);
    f.neigung = Zahlfeld((QString("Edit2") + suffix).toUtf8().constData(), 0, 90, 1, g);
    f.azimut = Zahlfeld((QString("Edit3") + suffix).toUtf8().constData(), -180, 180, 1, g);
    f.azimut->setWrapping(true);
    auto* grid = new QGridLayout(g);
    // The second field's captions repeat the first's: their accelerators stay with field 1.
    const auto caption = [suffix](TX key) {
      return *suffix ? Q(RemoveAmpersands(T(key))) : QT(key);
    };
    auto* lf = new QLabel(caption(TX::FormKollUnitLabel1), g);
    lf->setBuddy(f.flaeche);
    grid->addWidget(lf, 0, 0);
    grid->addWidget(f.flaeche, 0, 1);
    grid->addWidget(new QLabel("m²", g), 0, 2);
    // The up-down counts modules: named, so it reads as more than a bare number.
    auto* lz = new QLabel(QT(TX::Anzahl), g);
    lz->setObjectName(QString("LabelAnzahl") + suffix);
    lz->setBuddy(f.anzahl);
    grid->addWidget(lz, 0, 3);
    grid->addWidget(f.anzahl, 0, 4);
    grid->addWidget(f.modAnz, 0, 5);
    auto* ln = new QLabel(caption(TX::FormKollUnitLabel3), g);
    ln->setBuddy(f.neigung);
    grid->addWidget(ln, 1, 0);
    grid->addWidget(f.neigung, 1, 1);
    grid->addWidget(new QLabel(QT(TX::Grad), g), 1, 2);
    auto* la = new QLabel(caption(TX::FormKollUnitLabel5), g);
    la->setBuddy(f.azimut);
    grid->addWidget(la, 2, 0);
    grid->addWidget(f.azimut, 2, 1);
    grid->addWidget(new QLabel(QT(TX::Grad), g), 2, 2);
    grid->setColumnStretch(5, 1);
    return f;
  };
  auto* g2 = new QGroupBox(QT(TX::FormKollUnitGroupBox2), t2);
  g2->setObjectName("GroupBox2");
  feld1 = baueFeld(g2, "");
  GroupBoxKoll2 = new QGroupBox(kGroupBoxKoll2, t2);
  GroupBoxKoll2->setObjectName("GroupBoxKoll2");
  feld2 = baueFeld(GroupBoxKoll2, "Koll2");
  SpeedButtonOW = Knopf(QT(TX::FormKollUnitSpeedButtonOW), "SpeedButtonOW", GroupBoxKoll2);
  static_cast<QGridLayout*>(GroupBoxKoll2->layout())->addWidget(SpeedButtonOW, 3, 0, 1, 6);
  CheckBoxOstWest = new QCheckBox(QT(TX::FormKollUnitCheckBoxOstWest), t2);
  CheckBoxOstWest->setObjectName("CheckBoxOstWest");
  Image1 = new KollSkizze(t2);
  Image1->setObjectName("Image1");
  auto* links2 = new QVBoxLayout();
  links2->addWidget(g2);
  links2->addWidget(CheckBoxOstWest);
  links2->addWidget(GroupBoxKoll2);
  links2->addStretch();
  auto* l2 = new QHBoxLayout(t2);
  l2->addLayout(links2, 1);
  l2->addWidget(Image1, 0, Qt::AlignTop);
  PageControl1->addTab(t2, QT(TX::FormKollUnitTabSheet2));

  // Page 3: solar loop.
  auto* t3 = new QWidget();
  t3->setObjectName("TabSheet3");
  auto* g4 = new QGroupBox(QT(TX::FormKollUnitGroupBox4), t3);
  g4->setObjectName("GroupBox4");
  // Deliberate: pipe length, flow and exchanger rating show one decimal, not whole numbers,
  // because a value typed or stored with a decimal (12,5 m) would be rounded away on OK.
  // Deliberate: any length the project file takes, and a length beyond it is named on leaving
  // the field (the design checks none), because the next load would replace a longer one.
  const WertBereich* laenge = ProjektWertBereich("Solarkreislaenge");
  Edit10 = Zahlfeld("Edit10", laenge->Min, laenge->Max, 1, g4);
  ComboBox1 = new QComboBox(g4);
  ComboBox1->setObjectName("ComboBox1");
  Edit4 = Zahlfeld("Edit4", 12, 150, 1, g4);
  LabelVolStrom = new QLabel(g4);
  LabelVolStrom->setObjectName("LabelVolStrom");
  SpeedButtonE4 = Knopf(QT(TX::Standardwert), "SpeedButtonE4", g4);
  SpeedButtonE4->setToolTip(QT(TX::Standardwert));
  Edit11 = Zahlfeld("Edit11", 20, 500, 1, g4);
  auto* grid3 = new QGridLayout(g4);
  auto zeile3 = [&](int r, const QString& text, QWidget* w, const QString& einheit) {
    auto* l = new QLabel(text, g4);
    l->setBuddy(w);
    grid3->addWidget(l, r, 0);
    grid3->addWidget(w, r, 1);
    auto* e = new QLabel(einheit, g4);
    grid3->addWidget(e, r, 2);
    return std::pair{l, e};
  };
  zeile3(0, QT(TX::FormKollUnitLabel15), Edit10, QT(TX::FormKollUnitLabel16));
  grid3->addWidget(new QLabel(QT(TX::FormKollUnitLabelAbstand), g4), 1, 1, 1, 4);
  zeile3(2, QT(TX::FormKollUnitLabel17), ComboBox1, "");
  zeile3(3, QT(TX::FormKollUnitLabel10), Edit4, QT(TX::FormKollUnitLabel11));
  grid3->addWidget(SpeedButtonE4, 3, 3);
  grid3->addWidget(LabelVolStrom, 4, 1, 1, 3);
  Label27b = zeile3(5, QT(TX::FormKollUnitLabel27b) + "\n" + QT(TX::FormKollUnitLabel27c), Edit11,
                    kTauscherEinheit);
  grid3->setColumnStretch(4, 1);
  grid3->setRowStretch(6, 1);
  auto* l3 = new QVBoxLayout(t3);
  l3->addWidget(g4);
  PageControl1->addTab(t3, QT(TX::FormKollUnitTabSheet3));

  // Page 4: mounting.
  auto* t4 = new QWidget();
  t4->setObjectName("TabSheet4");
  auto* rg = new QGroupBox(QT(TX::FormKollUnitRadioGroup1), t4);
  rg->setObjectName("RadioGroup1");
  auto* rgl = new QVBoxLayout(rg);
  auto* gruppe = new QButtonGroup(this);
  const TX items[4] = {TX::FormKollUnitRadioGroupItems0, TX::FormKollUnitRadioGroupItems1,
                       TX::FormKollUnitRadioGroupItems2, TX::FormKollUnitRadioGroupItems3};
  for (int i = 0; i < 4; ++i) {
    Montage[i] = new QRadioButton(QT(items[i]), rg);
    Montage[i]->setObjectName("RadioGroup1Item" + QString::number(i));
    gruppe->addButton(Montage[i], i);
    rgl->addWidget(Montage[i]);
  }
  auto* l4 = new QVBoxLayout(t4);
  l4->addWidget(rg);
  l4->addStretch();
  PageControl1->addTab(t4, QT(TX::FormKollUnitTabSheet4));

  SpeedButtonFastForward = Knopf(QT(TX::FormsButtonForward), "SpeedButtonFastForward", this);
  SpeedButtonFastForward->setToolTip(QT(TX::FormsButtonForwardHint));
  auto* unten = KnopfZeile(this, ButtonOK, ButtonCancel, SpeedButtonFastForward);
  auto* v = new QVBoxLayout(this);
  v->addWidget(PageControl1);
  v->addLayout(unten);

  // Wiring.
  connect(SpeedButtonFastForward, &QPushButton::clicked, this, [this] {
    int i = PageControl1->currentIndex();
    do i = (i + 1) % PageControl1->count();
    while (!PageControl1->isTabVisible(i) && i != 0);
    if (i == 0) {
      s_.run.WeiterModus = true;
      accept();
    } else {
      PageControl1->setCurrentIndex(i);
    }
  });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] {
    if (!fuellen_) ZeigeEintrag();
  });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { Bearbeiten(); });
  connect(KollBearbeitenSpeedButton, &QPushButton::clicked, this, [this] { Bearbeiten(); });
  connect(KollNeuSpeedButton, &QPushButton::clicked, this, [this] { Neu(); });
  connect(KollLoeschenSpeedButton, &QPushButton::clicked, this, [this] { Loeschen(); });
  connect(KollSuchenSpeedButton, &QPushButton::clicked, this, [this] { Suche(); });
  auto* sortMenu = new QMenu(this);
  sortMenu->setObjectName("PopupMenu2");
  sortMenu->addAction(QT(TX::FormKollUnitAlfabetisch), this, [this] { Sortiere(0); })
      ->setObjectName("MenuItem6");
  sortMenu->addAction(kSortMitte, this, [this] { Sortiere(1); })->setObjectName("MenuItem7");
  sortMenu->addAction(kSortHoch, this, [this] { Sortiere(2); })->setObjectName("MenuItem8");
  connect(KollSortSpeedButton, &QPushButton::clicked, this,
          [sortMenu] { sortMenu->popup(QCursor::pos()); });
  for (Feld* f : {&feld1, &feld2}) {
    connect(f->flaeche, &QLineEdit::textEdited, f->modAnz, &QLabel::clear);
    connect(f->anzahl, &QSpinBox::valueChanged, this, [this, f](int n) {
      if (fuellen_) return;
      const float m = Modul();
      const int vorher = static_cast<int>(std::lround(ZahlAus(f->flaeche->text()) / m));
      if (n >= 1 && std::abs(n - vorher) == 1) {
        StepArea(*f, n > vorher);
      } else if (n != vorher) {  // a count typed in: the area's check names a bound it passes
        f->flaeche->setText(Komma(n * m, 2));
        PruefeFlaeche(*f);
      }
    });
    connect(f->neigung, &QDoubleSpinBox::valueChanged, this, [this] {
      Image1->Setze(feld1.neigung->value(), feld1.azimut->value());
    });
    connect(f->azimut, &QDoubleSpinBox::valueChanged, this, [this] {
      Image1->Setze(feld1.neigung->value(), feld1.azimut->value());
    });
  }
  connect(CheckBoxOstWest, &QCheckBox::toggled, this, [this](bool an) {
    if (!fuellen_) SetzeOstWest(an);
  });
  connect(SpeedButtonOW, &QPushButton::clicked, this, [this] {
    fuellen_ = true;
    feld2.flaeche->setText(feld1.flaeche->text());
    feld2.neigung->setValue(feld1.neigung->value());
    feld2.azimut->setValue(AzimutGegenueber(static_cast<float>(feld1.azimut->value())));
    fuellen_ = false;
    UpdateModulAnzeige(feld2);
    UpdateVolStrom();
  });
  connect(SpeedButtonE4, &QPushButton::clicked, this, [this] {
    Edit4->setValue(StandardFlow(s_.cat.Kollektoren[Zeile()].Name));
  });
  connect(Edit4, &QDoubleSpinBox::valueChanged, this, [this] { UpdateVolStrom(); });
  connect(gruppe, &QButtonGroup::idClicked, this, [this] { UpdateMontage(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 2) UpdateVolStrom();
    // A page shown puts the focus into none of its fields (Qt hands it the page's first one,
    // which the user then left unchecked or checked without ever entering it): the tabs
    // keep it. Enter's way on and a field given back after its message focus their field.
    QWidget* fokus = QApplication::focusWidget();
    if (fokus && PageControl1->currentWidget() && PageControl1->currentWidget()->isAncestorOf(fokus))
      PageControl1->tabBar()->setFocus(Qt::OtherFocusReason);
  });

  for (Feld* f : {&feld1, &feld2}) {
    static_cast<AnzahlFeld*>(f->anzahl)->Pfeil = [this, f](bool auf) { StepArea(*f, auf); };
    for (QDoubleSpinBox* z : {f->neigung, f->azimut})
      static_cast<GrenzFeld*>(z)->KeineZahl = [this, z] { PruefeGrenze(z); };
  }
  for (QDoubleSpinBox* z : {Edit10, Edit4, Edit11}) static_cast<GrenzFeld*>(z)->KeineZahl = [this, z] { PruefeGrenze(z); };

  // Keys: Enter on a button presses it and moves on from a field in the order below;
  // Escape goes to Cancel from anywhere (a second Escape there cancels).
  EditFieldKeys(this, ButtonCancel);
  EscapeToButton(this, ButtonCancel);
  for (QWidget* w : std::initializer_list<QWidget*>{
           feld1.flaeche, feld1.anzahl, feld1.neigung, feld1.azimut, feld2.flaeche, feld2.anzahl,
           feld2.neigung, feld2.azimut, CheckBoxOstWest, Edit10, ComboBox1, Edit4, Edit11})
    w->installEventFilter(this);  // before the shared keys
  // Last, so that it sees a key before the keys above take it.
  betreten_ = new BetreteneFelder(this);
  betreten_->Beobachte({feld1.flaeche, feld1.neigung, feld1.azimut, feld2.flaeche, feld2.neigung,
                        feld2.azimut, Edit10, Edit4, Edit11});
}

float TFormKollektor::Modul() const {
  return ModulFlaecheOderEins(s_.cat.Kollektoren[Zeile()].ModulFlaeche);
}

int TFormKollektor::Zeile() const {
  const int r = StringGrid1->currentRow();
  return std::clamp(r + 1, 1, std::max<int>(1, s_.cat.KollektorAnzahl));
}

void TFormKollektor::FillKollList() {
  const bool vorher = fuellen_;
  fuellen_ = true;
  StringGrid1->setRowCount(s_.cat.KollektorAnzahl);
  for (int i = 1; i <= s_.cat.KollektorAnzahl; ++i)
    StringGrid1->setItem(i - 1, 0, new QTableWidgetItem(Q(s_.cat.Kollektoren[i].Name)));
  fuellen_ = vorher;
}

void TFormKollektor::NachFremderAenderung(int zeile) {
  // A rewrite refused because another program changed the file: the list is read as it is
  // now, and the entries held here are found there (the same entry, else by its name).
  std::vector<int> zu;
  const int projekt = s_.plant.KollektorNr;
  if (katalog::Veraltet(s_.cat.DateiStaende, KollDateiPfad(s_)))
    LeseKollektorenNeuWennGeaendert(s_, status_, &zu);
  Folge(zu, projekt);
  ZeigeZeile(NachZeile(zu, zeile, projekt));
}

void TFormKollektor::Folge(const std::vector<int>& zu, int projekt, int gefunden) {
  if (zu.empty()) return;
  // The project's collector as the dialog found it, for Cancel: the same entry; one another
  // program changed is taken as it is now, one it deleted as on load.
  const int alt = nrBeimOeffnen_;
  const int z = alt >= 1 && alt < static_cast<int>(zu.size()) ? zu[static_cast<std::size_t>(alt)] : 0;
  if (z != 0) {
    nrBeimOeffnen_ = std::abs(z);
  } else if (alt >= 1) {
    std::uint16_t d = 0;
    nrBeimOeffnen_ = alt != projekt ? FindKollektor(s_.cat, kopie_.Kollektor, d)
                     : gefunden >= 1  ? gefunden
                                      : s_.plant.KollektorNr;
  }
  // Cancel then makes it current as it now is.
  if (alt >= 1 && z <= 0) katalogGeaendert_ = true;
}

int TFormKollektor::NachZeile(const std::vector<int>& zu, int zeile, int projekt) const {
  if (zu.empty()) return zeile;
  if (const int nr = katalog::Nach(zu, zeile)) return nr;
  // The project's entry another program deleted: OK takes the one its message named.
  if (zeile == projekt && s_.plant.KollektorNr >= 1) return s_.plant.KollektorNr;
  return katalog::NachOderFolgender(zu, zeile);
}

void TFormKollektor::ZeigeZeile(int nr) {
  FillKollList();
  StringGrid1->setCurrentCell(std::clamp<int>(nr, 1, std::max<int>(1, s_.cat.KollektorAnzahl)) - 1, 0);
  ZeigeEintrag();
}

void TFormKollektor::ZeigeEintrag() {
  const TKollektor& k = s_.cat.Kollektoren[Zeile()];
  Image2->Setze(k);
  const QImage& bild = LoadResBitmap(KollBildName(k));
  ImageKoll->setPixmap(QPixmap::fromImage(bild).scaled(ImageKoll->size(), Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
  UpdateModulAnzeige(feld1);
  if (CheckBoxOstWest->isChecked()) UpdateModulAnzeige(feld2);
}

void TFormKollektor::FillKollForm() {
  fuellen_ = true;
  const PlantState& p = s_.plant;
  FillKollList();
  const int nr = std::clamp<int>(p.KollektorNr, 1, std::max<int>(1, s_.cat.KollektorAnzahl));
  StringGrid1->setCurrentCell(nr - 1, 0);
  StringGrid1->scrollToItem(StringGrid1->item(nr - 1, 0), QAbstractItemView::PositionAtCenter);
  auto fuelle = [](Feld& f, float a, float n, float az) {
    f.flaeche->setText(Komma(a, 2));
    f.neigung->setValue(n);
    f.azimut->setValue(az);
  };
  fuelle(feld1, p.KollektorFlaeche, p.KollektorNeigung, p.KollektorAzimut);
  fuelle(feld2, p.KollektorFlaeche2, p.KollektorNeigung2, p.KollektorAzimut2);
  CheckBoxOstWest->setChecked(p.OstWestKollektor);
  GroupBoxKoll2->setVisible(p.OstWestKollektor);
  Edit10->setValue(p.Solarkreislaenge);
  ComboBox1->clear();
  for (int i = 1; i <= s_.cat.RohrAnzahl; ++i) ComboBox1->addItem(Q(s_.cat.Rohre[i].RohrName));
  ComboBox1->setCurrentIndex(p.RohrNr >= 1 && p.RohrNr <= s_.cat.RohrAnzahl ? p.RohrNr - 1 : 0);
  Edit11->setValue(p.Speichertauscherleistung);
  Edit4->setValue(p.KollektorFlow);
  // A project stored with another mounting is shown, and stored on OK, as fixed.
  FestesLayout();
  UpdateMontage();
  Image1->Setze(p.KollektorNeigung, p.KollektorAzimut);
  fuellen_ = false;
  ZeigeEintrag();
  UpdateVolStrom();
  gefuellt_.Clear();
  for (Feld* f : {&feld1, &feld2}) gefuellt_.Merke({f->flaeche, f->neigung, f->azimut});
  gefuellt_.Merke({Edit4, Edit10, Edit11});
  betreten_->Vergiss();
}

void TFormKollektor::UpdateModulAnzeige(Feld& f) {
  const float m = Modul();
  const float a = static_cast<float>(ZahlAus(f.flaeche->text()));
  const bool vorher = fuellen_;
  fuellen_ = true;
  f.anzahl->setValue(std::max(1, static_cast<int>(std::lround(a / m))));
  fuellen_ = vorher;
  f.modAnz->setText(Q(ModulAnzahlText(a, m)));
}

void TFormKollektor::StepArea(Feld& f, bool up) {
  // From the figure the field shows: a term counts with its value, one that gives none is
  // refused as on leaving the field (the stored area comes back).
  TStrSolver solver;
  solver.SetTermString(f.flaeche->text().toStdString());
  if (!solver.OK()) {
    PruefeFlaeche(f);
    return;
  }
  const float a = static_cast<float>(solver.Ergebnis());
  // The next whole module count in the arrow's direction, past the field's bounds too:
  // leaving the field names the bound and sets its limit. No arrow ever moves the area
  // against its direction.
  float neu = StepModuleArea(up, a, Modul()).Flaeche;
  if (up ? neu < a : neu > a) neu = a;
  f.flaeche->setText(Komma(neu, 2));
  UpdateModulAnzeige(f);
  UpdateVolStrom();
}

bool TFormKollektor::PruefeFlaeche(Feld& f) {
  TStrSolver solver;
  solver.SetTermString(f.flaeche->text().toStdString());
  const PlantState& p = s_.plant;
  if (!solver.OK()) {
    f.flaeche->setText(Komma(&f == &feld1 ? p.KollektorFlaeche : p.KollektorFlaeche2, 2));
    UpdateModulAnzeige(f);
    return false;
  }
  std::string meldung;
  const float a = BegrenzeFlaeche(static_cast<float>(solver.Ergebnis()), meldung);
  f.flaeche->setText(Komma(a, 2));
  UpdateModulAnzeige(f);
  UpdateVolStrom();
  if (meldung.empty()) return true;
  pruefung_ = true;
  ShowMessageLines(meldung);
  FokusZurueck(f.flaeche);
  pruefung_ = false;
  return false;
}

bool TFormKollektor::PruefeGrenze(QDoubleSpinBox* feld) {
  const auto* g = dynamic_cast<const GrenzFeld*>(feld);
  if (!g) return true;
  // A text that is no number (an empty field, a lone sign) is refused as such, and the value
  // in force is shown again: the spin box would take it as its nearest bound.
  bool zahl = false;
  ZahlAus(feld->cleanText(), &zahl);
  if (!zahl) {
    const double inKraft = feld->value();
    pruefung_ = true;
    ShowMessageLines(ENonsenseInput().what());
    feld->setValue(inKraft);
    FokusZurueck(feld);
    pruefung_ = false;
    return false;
  }
  feld->interpretText();
  const double v = feld->value();
  if (v >= g->Min() && v <= g->Max()) return true;
  const bool unten = v < g->Min();
  const double grenze = unten ? g->Min() : g->Max();
  std::string meldung;
  if (feld == feld1.azimut || feld == feld2.azimut) {
    meldung = T(TX::FehlerWertunzulaessig) + ": " + T(TX::Azimut);
  } else {
    meldung = T(unten ? TX::FehlerMinWert : TX::FehlerMaxWert) + ": " + FloatToCommaStr(1, 0, static_cast<float>(grenze));
    if (feld == Edit4) meldung += " l/m²h";
    else if (feld == Edit11) meldung += std::string(" ") + kTauscherEinheit;
  }
  pruefung_ = true;
  ShowMessageLines(meldung);
  feld->setValue(grenze);
  FokusZurueck(feld);
  pruefung_ = false;
  return false;
}

// Every field that is shown and was entered, as OK stores them. Deliberate: a field left as
// it was filled is not checked again, and OK keeps its stored value exactly, because the
// project file takes areas, angles and flows beyond the field's own bounds (a 400 m² plant,
// an area of three decimals), which OK refused or rounded without the user touching them.
bool TFormKollektor::PruefeAlle() {
  for (Feld* f : {&feld1, &feld2}) {
    if (f == &feld2 && !CheckBoxOstWest->isChecked()) continue;
    if (gefuellt_.Getippt(f->flaeche) && !PruefeFlaeche(*f)) return false;
    if (gefuellt_.Getippt(f->neigung) && !PruefeGrenze(f->neigung)) return false;
    if (gefuellt_.Getippt(f->azimut) && !PruefeGrenze(f->azimut)) return false;
  }
  if (gefuellt_.Getippt(Edit10) && !PruefeGrenze(Edit10)) return false;
  if (gefuellt_.Getippt(Edit4) && !PruefeGrenze(Edit4)) return false;
  return Edit11->isHidden() || !gefuellt_.Getippt(Edit11) || PruefeGrenze(Edit11);
}

void TFormKollektor::PruefeVerlassen(QWidget* feld) {
  if (auto* z = qobject_cast<QDoubleSpinBox*>(feld)) PruefeGrenze(z);
  for (Feld* f : {&feld1, &feld2})
    if (feld == f->flaeche) PruefeFlaeche(*f);
}

// A refused field gets the focus back, on its page; the user is in it again (and in no other).
void TFormKollektor::FokusZurueck(QWidget* feld) {
  for (int i = 0; i < PageControl1->count(); ++i)
    if (PageControl1->widget(i)->isAncestorOf(feld)) PageControl1->setCurrentIndex(i);
  feld->setFocus(Qt::OtherFocusReason);
  betreten_->Vergiss();
  betreten_->Betritt(feld);
  if (auto* e = qobject_cast<QLineEdit*>(feld)) e->selectAll();
  if (auto* z = qobject_cast<QAbstractSpinBox*>(feld)) z->selectAll();
}

void TFormKollektor::NaechsteSeite() {
  if (!TurnPage(PageControl1, true)) return;
  QWidget* seite = PageControl1->currentWidget();
  if (seite->isAncestorOf(feld1.flaeche)) feld1.flaeche->setFocus(Qt::TabFocusReason);
  else if (seite->isAncestorOf(Edit10)) Edit10->setFocus(Qt::TabFocusReason);
  else StringGrid1->setFocus(Qt::TabFocusReason);
}

// Enter in a field: its check, then on to the next field as the dialog lists them (from the
// azimuth to the next page, from the last field of the solar loop to OK).
void TFormKollektor::EnterWeiter(QWidget* w) {
  const bool azimutAsStored = (w == feld1.azimut || w == feld2.azimut) && !gefuellt_.Getippt(w);
  if (auto* z = qobject_cast<QDoubleSpinBox*>(w); z && !azimutAsStored && !PruefeGrenze(z)) return;
  QWidget* ziel = nullptr;
  for (Feld* f : {&feld1, &feld2}) {
    if (w == f->flaeche && !PruefeFlaeche(*f)) return;
    if (w == f->flaeche || w == f->anzahl) ziel = f->neigung;
    else if (w == f->neigung) ziel = f->azimut;
    else if (w == f->azimut) return NaechsteSeite();
  }
  if (w == Edit10) ziel = ComboBox1;
  else if (w == ComboBox1) ziel = Edit4;
  else if (w == Edit4) ziel = s_.plant.LFTkreis || Edit11->isHidden() ? static_cast<QWidget*>(ButtonOK) : Edit11;
  else if (w == Edit11) ziel = ButtonOK;
  if (ziel && ziel->isEnabled() && ziel->isVisibleTo(this))
    ziel->setFocus(Qt::TabFocusReason);
  else
    FocusNextByEnter(w, this);
}

void TFormKollektor::UpdateVolStrom() {
  const double flow = Edit4->value();
  QString t = Komma(ZahlAus(feld1.flaeche->text()) * flow, 0);
  if (CheckBoxOstWest->isChecked())
    t += " + " + Komma(ZahlAus(feld2.flaeche->text()) * flow, 0);
  LabelVolStrom->setText(t + " " + QT(TX::Liter) + kProStunde);
}

void TFormKollektor::UpdateMontage() {
  int i = 0;
  while (i < 3 && !Montage[i]->isChecked()) ++i;
  feld1.azimut->setEnabled(i != 1 && i != 3);
  feld1.neigung->setEnabled(i != 2 && i != 3);
}

void TFormKollektor::SetzeOstWest(bool an) {
  GroupBoxKoll2->setVisible(an);
  if (an) UpdateModulAnzeige(feld2);
  UpdateVolStrom();
}

// The dialog's fixed layout: no search or sort, no curve, the collector's picture instead;
// the mounting is fixed (its page hidden), the store exchanger's rating is not asked here.
void TFormKollektor::FestesLayout() {
  KollSuchenSpeedButton->hide();
  KollSortSpeedButton->hide();
  Image2->hide();
  ImageKoll->show();
  ShowPage(PageControl1, PageControl1->widget(3), false);
  Montage[0]->setChecked(true);
  Label27b.first->hide();
  Label27b.second->hide();
  Edit11->hide();
  SpeedButtonE4->show();
}

void TFormKollektor::ApplyKollForm() {
  PlantState& p = s_.plant;
  s_.run.ProjektGeaendert = true;
  SelectKollektor(s_, Zeile());
  // A field the user did not enter keeps the stored value bit for bit.
  const auto lies = [this](const QWidget* feld, float& ziel, double wert) {
    if (gefuellt_.Getippt(feld)) ziel = static_cast<float>(wert);
  };
  lies(feld1.flaeche, p.KollektorFlaeche, ZahlAus(feld1.flaeche->text()));
  lies(feld1.neigung, p.KollektorNeigung, feld1.neigung->value());
  lies(feld1.azimut, p.KollektorAzimut, feld1.azimut->value());
  lies(Edit4, p.KollektorFlow, Edit4->value());
  p.OstWestKollektor = CheckBoxOstWest->isChecked();
  if (p.OstWestKollektor) {
    lies(feld2.flaeche, p.KollektorFlaeche2, ZahlAus(feld2.flaeche->text()));
    lies(feld2.neigung, p.KollektorNeigung2, feld2.neigung->value());
    lies(feld2.azimut, p.KollektorAzimut2, feld2.azimut->value());
  }
  p.KollektorFlaecheGesamt =
      p.OstWestKollektor ? p.KollektorFlaeche + p.KollektorFlaeche2 : p.KollektorFlaeche;
  lies(Edit10, p.Solarkreislaenge, Edit10->value());
  int rohr = ComboBox1->currentIndex() + 1;
  if (rohr < 1 || rohr > s_.cat.RohrAnzahl) {
    ShowMessageLines(T(TX::FehlerWertunzulaessig) + ": " + RemoveAmpersands(T(TX::FormKollUnitLabel17)));
    rohr = 1;
  }
  SelectRohr(s_, rohr);
  int m = 0;
  while (m < 3 && !Montage[m]->isChecked()) ++m;
  p.KollektorMontage = static_cast<std::uint8_t>(m + 1);
}

void TFormKollektor::reject() {
  // Cancel leaves the project as it was, whatever Enter in the grid or the editor's OK wrote
  // into it; the catalogue stays as written, and the project's collector follows its entry.
  const int nr = nrBeimOeffnen_;
  s_.plant = kopie_;
  s_.run.ProjektGeaendert = geaendertKopie_ || katalogGeaendert_;
  if (nr >= 1 && nr <= s_.cat.KollektorAnzahl && (katalogGeaendert_ || kopie_.KollektorNr != nr))
    SelectKollektor(s_, nr);
  done(2);
}

void TFormKollektor::accept() {
  if (!PruefeAlle()) return;
  ApplyKollForm();
  QDialog::accept();
}

int TFormKollektor::Zeige() {
  setWindowTitle(QT(TX::FormKollUnitCaption));
  s_.run.WeiterModus = false;
  // Another program may have changed the catalogue since it was read: it opens as it is now.
  LeseKollektorenNeuWennGeaendert(s_, status_);
  nrBeimOeffnen_ = s_.plant.KollektorNr;
  kopie_ = s_.plant;
  geaendertKopie_ = s_.run.ProjektGeaendert;
  katalogGeaendert_ = false;
  FillKollForm();
  if (ersteAnzeige_) {
    PageControl1->setCurrentIndex(0);
    StringGrid1->setFocus();
    ersteAnzeige_ = false;
  }
  PlaceKeptDialog(this, s_.settings.AFPos);
  return exec();
}

void TFormKollektor::done(int r) {
  s_.settings.AFPos = PositionOf(this);
  QDialog::done(r);
}

void TFormKollektor::Bearbeiten() {
  const int nr = Zeile();
  s_.run.KollEditNr = static_cast<std::int16_t>(nr);
  s_.settings.AFPos = PositionOf(this);  // the editor opens over the dialog
  const int projekt = s_.plant.KollektorNr;
  const bool ok = FormKollektorEdit->Bearbeite(nr) == QDialog::Accepted;
  if (ok) katalogGeaendert_ = true;
  // Every entry held here follows the rewrite (or the list read again) to where it is now.
  Folge(FormKollektorEdit->Zuordnung(), projekt, FormKollektorEdit->ProjektGefunden());
  // (An entry another program deleted is no longer there for the editor's OK.)
  ZeigeZeile(ok && s_.run.KollEditNr >= 1 ? s_.run.KollEditNr
                                          : NachZeile(FormKollektorEdit->Zuordnung(), nr, projekt));
  NachFremderAenderung(Zeile());
  StringGrid1->setFocus();
}

void TFormKollektor::Neu() {
  if (s_.cat.KollektorAnzahl >= kMaxKollektoren) {
    ShowMessageLines(T(TX::WarnungMaxAnzahl));
    return;
  }
  const int s = Zeile();
  auto& c = s_.cat;
  FuegeKopieEin(c.Kollektoren, c.KollektorAnzahl, s, &TKollektor::Name, T(TX::neu));
  c.Kollektoren[s].WkapC = 0;
  // The project's collector moves down with the entries behind the copy.
  const std::vector<int> platz = katalog::ZuordnungMitNeuem(c.KollektorAnzahl - 1, s);
  const auto vorher = s_.plant.KollektorNr;
  const int vorherBeimOeffnen = nrBeimOeffnen_;
  if (const int n = katalog::Nach(platz, s_.plant.KollektorNr)) s_.plant.KollektorNr = static_cast<std::int16_t>(n);
  if (const int n = katalog::Nach(platz, nrBeimOeffnen_)) nrBeimOeffnen_ = n;
  s_.run.KollEditNr = static_cast<std::int16_t>(s);
  s_.settings.AFPos = PositionOf(this);
  const int projekt = s_.plant.KollektorNr;
  const bool ok = FormKollektorEdit->Bearbeite(s, true) == QDialog::Accepted;
  const std::vector<int>& zu = FormKollektorEdit->Zuordnung();
  if (ok || !zu.empty()) {
    // Written, or the list read again after a refused rewrite (the editor's Cancel took the
    // copy out of it): the focus on the new entry or on the one the user left for it.
    if (ok) katalogGeaendert_ = true;
    Folge(zu, projekt, FormKollektorEdit->ProjektGefunden());
    ZeigeZeile(ok ? s_.run.KollEditNr : NachZeile(zu, s + 1, projekt));
  } else {
    NimmKopieZurueck(c.Kollektoren, c.KollektorAnzahl, s);
    s_.plant.KollektorNr = vorher;
    nrBeimOeffnen_ = vorherBeimOeffnen;
    ZeigeZeile(s);
  }
  NachFremderAenderung(Zeile());
}

void TFormKollektor::Loeschen() {
  auto& c = s_.cat;
  const int d = Zeile();
  if (c.KollektorAnzahl <= 1) {
    ShowMessageLines(T(TX::WarnungMinimum1));
    return;
  }
  if (Msg().Ask(ReplaceHashMark(T(TX::DatenLoeschenAbfrage), c.Kollektoren[d].Name), mbYesNoKeep) !=
      mrYes)
    return;
  const std::vector<TKollektor> vorher(c.Kollektoren.begin(),
                                       c.Kollektoren.begin() + c.KollektorAnzahl + 1);
  const std::vector<std::string> eintraege = katalog::KatalogEintraege(KollektorenText(c));
  const auto anzahlVorher = c.KollektorAnzahl;
  const int projektVorher = s_.plant.KollektorNr, beimOeffnenVorher = nrBeimOeffnen_;
  const bool eigener = projektVorher == d;
  LoescheEintrag(c.Kollektoren, c.KollektorAnzahl, d);
  // The entries held here onto the shortened list; the deleted one has none until the
  // rewrite says where its successor is (then no rewrite looks for it by its name).
  const std::vector<int> ohne = katalog::ZuordnungOhne(anzahlVorher, d);
  s_.plant.KollektorNr = static_cast<std::int16_t>(katalog::Nach(ohne, projektVorher));
  nrBeimOeffnen_ = katalog::Nach(ohne, beimOeffnenVorher);
  const int projekt = s_.plant.KollektorNr;
  std::vector<int> zu;
  if (!WriteKollektoren(s_, status_, &zu)) {
    // Not deleted. The list is the file as it was (put back), or as another program left it
    // (read again): the entries are found there from before the delete.
    const int gefunden = s_.plant.KollektorNr;  // where the list read again has the project's
    s_.plant.KollektorNr = static_cast<std::int16_t>(projektVorher);
    nrBeimOeffnen_ = beimOeffnenVorher;
    if (zu.empty()) {
      std::copy(vorher.begin(), vorher.end(), c.Kollektoren.begin());
      c.KollektorAnzahl = anzahlVorher;
    } else {
      const std::vector<int> wieder =
          katalog::Zuordnung(eintraege, katalog::KatalogEintraege(KollektorenText(c)), "Name");
      if (const int nr = katalog::Nach(wieder, projektVorher)) SelectKollektor(s_, nr);
      else if (gefunden >= 1) SelectKollektor(s_, gefunden);  // another program deleted it
      Folge(wieder, projektVorher);
      ZeigeZeile(NachZeile(wieder, d, projektVorher));
    }
    NachFremderAenderung(Zeile());
    return;
  }
  s_.run.ProjektGeaendert = true;
  katalogGeaendert_ = true;
  // The deleted entry's successor (min(count, d) in this list) where the rewrite put it,
  // perhaps onto another program's change.
  const int nachfolger = katalog::NachOderFolgender(katalog::Verkettet(ohne, zu), d);
  Folge(zu, projekt);
  if (beimOeffnenVorher == d) nrBeimOeffnen_ = nachfolger;
  // The project's collector deleted: its successor becomes the project's collector.
  if (eigener) SelectKollektor(s_, nachfolger);
  ZeigeZeile(nachfolger);
}

void TFormKollektor::Suche() {
  SearchGrid(StringGrid1, 0);
  ZeigeEintrag();
}

void TFormKollektor::Sortiere(int modus) {
  const int zeile = Zeile();
  const int projekt = s_.plant.KollektorNr;
  // The sorter keeps the project's collector by its entry and says where every entry went.
  std::vector<int> zu;
  SortKollektoren(s_, static_cast<std::uint8_t>(modus), status_, &zu);
  Folge(zu, projekt);
  ZeigeZeile(NachZeile(zu, zeile, projekt));
}

bool TFormKollektor::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut && !fuellen_ && !pruefung_ && isVisible()) {
    // Leaving a number field the user entered checks it (also when nothing was typed), unless
    // the focus goes to another window; tilt and azimuth are not checked on the way to Cancel.
    // A field the program gave the focus is never checked for its leaving.
    QWidget* neu = QApplication::focusWidget();
    const bool winkel = o == feld1.neigung || o == feld1.azimut || o == feld2.neigung || o == feld2.azimut;
    const bool azimut = o == feld1.azimut || o == feld2.azimut;
    if (betreten_->Verlassen(o, e) && (!neu || isAncestorOf(neu)) && !(winkel && neu == ButtonCancel) &&
        // Deliberate: an azimuth the user did not change stays as stored, because the
        // project file takes -360..360 and the check turned a stored 360 (south) into 180
        // (north) when the user only passed the field.
        !(azimut && !gefuellt_.Getippt(static_cast<QWidget*>(o)))) {
      QPointer<QWidget> feld = static_cast<QWidget*>(o);
      // (The tabs show the new page before the page itself is up.)
      if (PageControl1->widget(PageControl1->tabBar()->currentIndex()) == PageControl1->currentWidget()) {
        PruefeVerlassen(feld);
      } else {
        // A page change is under way: the check follows once the new page is shown, so a
        // refusal brings back the field's page whole, tabs and page alike.
        QMetaObject::invokeMethod(this, [this, feld] { if (feld && isVisible()) PruefeVerlassen(feld); },
                                  Qt::QueuedConnection);
      }
    }
    return QDialog::eventFilter(o, e);
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (o == StringGrid1) {
    if (GitterHilfeTaste(*k)) return true;
    switch (k->key()) {
      case Qt::Key_Insert: Neu(); return true;
      case Qt::Key_Delete: Loeschen(); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (k->modifiers() & Qt::ControlModifier) {
          Bearbeiten();
        } else {
          // The chosen collector becomes the project's (its module area counts from now),
          // then on to the field page.
          ApplyKollForm();
          NaechsteSeite();
        }
        return true;
      default: break;
    }
    const QString t = k->text();
    if (t.size() == 1 && IstSuchBuchstabe(t[0].unicode()) &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      std::vector<std::string> namen;
      for (int i = 1; i <= s_.cat.KollektorAnzahl; ++i) namen.push_back(s_.cat.Kollektoren[i].Name);
      if (auto r = TypeAhead(namen, 0, StringGrid1->currentRow(), s_.run.SuchText, t[0].unicode()))
        StringGrid1->setCurrentCell(*r, 0);
      return true;
    }
    s_.run.SuchText.clear();
  } else if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) &&
             (o == feld1.flaeche || o == feld2.flaeche)) {
    StepArea(o == feld1.flaeche ? feld1 : feld2, k->key() == Qt::Key_Up);
    return true;
  } else if (enter && !(k->modifiers() & ~Qt::KeypadModifier) && o->isWidgetType()) {
    EnterWeiter(static_cast<QWidget*>(o));
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TFormKollektor::keyPressEvent(QKeyEvent* e) {
  if (!EnterImDialog(this, *e)) QDialog::keyPressEvent(e);
}

}  // namespace tav
