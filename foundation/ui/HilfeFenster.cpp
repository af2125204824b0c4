/*
 * Loads the help pages and context files built into the resources into the help service, and
 * drives the one help window that shows them. LadeHilfe fills the service once. The show functions
 * reach it through Oeffne, which creates or reuses the window, and then bring the window forward
 * with Vorn. Sprache rebuilds the captions, contents and index whenever a page of another language
 * is shown, and Knoepfe keeps back/forward and the contents selection in step with the browser. An
 * application-wide event filter turns a plain F1 into ZeigeHilfeFuer for the focused widget,
 * unless that widget's window sets HelpByHook.
 */
#include "foundation/ui/HilfeFenster.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <map>

#include "foundation/Hilfe.h"
#include "foundation/Language.h"
#include "foundation/TavVar.h"
#include "foundation/ui/SysUtilsQt.h"
#include "foundation/ui/SeitenTasten.h"

namespace tav {

namespace {

const QString kWurzel = QStringLiteral(":/help");

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Splits at the first '#': "de/druck.htm#teil" gives qrc:/help/de/druck.htm with fragment "teil".
// Without '#', substr(0, npos) keeps the whole string and no fragment is set.
QUrl UrlVon(const std::string& seite) {
  const std::size_t raute = seite.find('#');
  QUrl url(QStringLiteral("qrc:/help/") + Q(seite.substr(0, raute)));
  if (raute != std::string::npos) url.setFragment(Q(seite.substr(raute + 1)));
  return url;
}

// Inverse of UrlVon: it drops the six-character "/help/" prefix and appends "#fragment" when
// present, so qrc:/help/de/a.htm#x gives "de/a.htm#x".
std::string SeiteVon(const QUrl& url) {
  QString pfad = url.path();
  if (pfad.startsWith(QStringLiteral("/help/"))) pfad = pfad.mid(6);
  std::string s = pfad.toStdString();
  if (url.hasFragment()) s += "#" + url.fragment().toStdString();
  return s;
}

// The window's own captions, kept with the pages of each language ("fenster.ini":
// key=value lines); a key a language lacks takes the German text.
QString Beschriftung(const std::string& sprache, const QString& schluessel) {
  // The requested language is searched first, then the standard one. A key found in neither
  // becomes its own caption. The file is reopened and scanned on every call.
  for (const std::string& sp : {sprache, std::string(kHilfeStandardSprache)}) {
    QFile f(kWurzel + "/" + Q(sp) + "/fenster.ini");
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const QString& zeile : QString::fromUtf8(f.readAll()).split('\n')) {
      const int gleich = zeile.indexOf('=');
      // gleich > 0 skips lines without '=' and lines that begin with it, and the first matching
      // key wins; "Titel = Hilfe" gives "Hilfe".
      if (gleich > 0 && zeile.left(gleich).trimmed() == schluessel) return zeile.mid(gleich + 1).trimmed();
    }
  }
  return schluessel;
}

// A guarded pointer, which turns null if the window is deleted, so Oeffne then builds a new one.
QPointer<THilfeFenster>& Fenster() {
  static QPointer<THilfeFenster> fenster;
  return fenster;
}

THilfeFenster* Oeffne() {
  LadeHilfe();
  QPointer<THilfeFenster>& f = Fenster();
  if (!f) {
    f = new THilfeFenster;
    // The first time over the main window, later where the user left it.
    CentreOverMainWindow(f);
  }
  // Beside a modal dialog the help must stay usable: it becomes that dialog's companion
  // window, which the dialog's modality does not block.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != f) {
    // winId() creates the native window so that windowHandle() is not null. The transient parent
    // is reset at each opening to the modal dialog active at that moment.
    f->winId();
    if (QWindow* w = f->windowHandle()) w->setTransientParent(modal->window()->windowHandle());
  }
  return f;
}

void Vorn(THilfeFenster* f) {
  f->show();
  f->raise();
  f->activateWindow();
}

class HilfeTaste : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Installed on the application, this filter sees key presses for every object. Only F1 without
  // modifiers is taken, and returning true keeps the widget from handling that F1 itself.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(e)->modifiers() != Qt::NoModifier)
      return false;
    auto* w = qobject_cast<QWidget*>(o);
    // A window marked HelpByHook opens its own help, so the key passes through untouched.
    if (!w || w->window()->property(kHelpByHook).toBool()) return false;
    ZeigeHilfeFuer(w);
    return true;
  }
};

}  // namespace

THilfeFenster::THilfeFenster(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("FormHilfe");
  // Closing only hides the window, so the single instance keeps its history and lists for the next
  // opening.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto knopf = [this](const char* name, QStyle::StandardPixmap bild) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(bild));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
  };
  ButtonInhalt = knopf("ButtonInhalt", QStyle::SP_DirHomeIcon);
  ButtonZurueck = knopf("ButtonZurueck", QStyle::SP_ArrowBack);
  ButtonVor = knopf("ButtonVor", QStyle::SP_ArrowForward);
  // Alt+Left and Alt+Right step through the browser history like the two buttons.
  ButtonZurueck->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  ButtonVor->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageKeys(this, PageControl1);
  ListeInhalt = new QListWidget;
  ListeInhalt->setObjectName("ListeInhalt");
  ListeInhalt->setWordWrap(true);
  ListeInhalt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* indexSeite = new QWidget;
  indexSeite->setObjectName("TabIndex");
  EditIndex = new QLineEdit(indexSeite);
  EditIndex->setObjectName("EditIndex");
  EditIndex->setClearButtonEnabled(true);
  ListeIndex = new QListWidget(indexSeite);
  ListeIndex->setObjectName("ListeIndex");
  auto* indexLayout = new QVBoxLayout(indexSeite);
  indexLayout->setContentsMargins(4, 4, 4, 4);
  indexLayout->addWidget(EditIndex);
  indexLayout->addWidget(ListeIndex);
  // Tab 0 is the contents list and tab 1 the index; Sprache and ZeigeIndex address them by these
  // numbers and set their texts.
  PageControl1->addTab(ListeInhalt, QString());
  PageControl1->addTab(indexSeite, QString());

  Browser = new QTextBrowser(this);
  Browser->setObjectName("Browser");
  // Links to outside targets open in the desktop browser rather than inside the help.
  Browser->setOpenExternalLinks(true);
  // One style for every page, so the pages stay plain HTML.
  if (QFile css(kWurzel + "/hilfe.css"); css.open(QIODevice::ReadOnly))
    Browser->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));

  auto* leiste = new QHBoxLayout;
  leiste->addWidget(ButtonInhalt);
  leiste->addWidget(ButtonZurueck);
  leiste->addWidget(ButtonVor);
  leiste->addStretch();
  auto* teiler = new QSplitter(this);
  teiler->setObjectName("Splitter");
  teiler->addWidget(PageControl1);
  teiler->addWidget(Browser);
  teiler->setStretchFactor(1, 1);
  teiler->setSizes({260, 620});
  auto* haupt = new QVBoxLayout(this);
  haupt->setContentsMargins(6, 6, 6, 6);
  haupt->addLayout(leiste);
  haupt->addWidget(teiler, 1);
  resize(880, 640);

  // Shows the contents page of the language currently shown, not of the program's help file.
  connect(ButtonInhalt, &QToolButton::clicked, this, [this] { Zeige(Hilfe().Inhalt(sprache_)); });
  connect(ButtonZurueck, &QToolButton::clicked, Browser, &QTextBrowser::backward);
  connect(ButtonVor, &QToolButton::clicked, Browser, &QTextBrowser::forward);
  // Either signal can change which history steps exist, so both refresh the buttons and the
  // contents selection.
  connect(Browser, &QTextBrowser::sourceChanged, this, [this] { Knoepfe(); });
  connect(Browser, &QTextBrowser::historyChanged, this, [this] { Knoepfe(); });
  // Activation (Enter, double-click) and a single click both open the page kept in UserRole as
  // "<language>/<page>".
  connect(ListeInhalt, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) {
    Zeige(i->data(Qt::UserRole).toString().toStdString());
  });
  connect(ListeInhalt, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
    Zeige(i->data(Qt::UserRole).toString().toStdString());
  });
  connect(EditIndex, &QLineEdit::textChanged, this, [this] { IndexFiltern(); });
  // Enter opens the first entry the filter left visible; when none is visible, nothing happens.
  connect(EditIndex, &QLineEdit::returnPressed, this, [this] {
    for (int i = 0; i < ListeIndex->count(); ++i)
      if (!ListeIndex->item(i)->isHidden()) return Zeige(ListeIndex->item(i)->data(Qt::UserRole).toString().toStdString());
  });
  for (auto signal : {&QListWidget::itemActivated, &QListWidget::itemClicked})
    connect(ListeIndex, signal, this, [this](QListWidgetItem* i) {
      Zeige(i->data(Qt::UserRole).toString().toStdString());
    });
  // sprache_ starts empty, so this first call always fills the captions and lists.
  Sprache(HilfeSprache());
}

void THilfeFenster::Sprache(const std::string& sprache) {
  // Nothing is rebuilt while the language stays the same, so showing pages of one language keeps
  // the lists, the filter text and the history.
  if (sprache == sprache_) return;
  sprache_ = sprache;
  setWindowTitle(Beschriftung(sprache, "Titel"));
  ButtonInhalt->setText(Beschriftung(sprache, "Inhalt"));
  ButtonZurueck->setText(Beschriftung(sprache, "Zurueck"));
  ButtonVor->setText(Beschriftung(sprache, "Vor"));
  PageControl1->setTabText(0, Beschriftung(sprache, "Inhalt"));
  PageControl1->setTabText(1, Beschriftung(sprache, "Index"));
  EditIndex->setPlaceholderText(Beschriftung(sprache, "Stichwort"));
  ListeInhalt->clear();
  for (const auto& [seite, titel] : Hilfe().Inhaltsverzeichnis(sprache)) {
    auto* i = new QListWidgetItem(Q(titel), ListeInhalt);
    i->setData(Qt::UserRole, Q(seite));
  }
  ListeIndex->clear();
  const auto index = Hilfe().Index(sprache);
  std::map<std::string, int> anzahl;
  // A first pass counts the entries of each word, so the second pass can tell apart a word that
  // appears on several pages.
  for (const auto& [wort, seite] : index) ++anzahl[wort];
  for (const auto& [wort, seite] : index) {
    // A word on several pages names the page of each entry.
    QString text = Q(wort);
    if (anzahl[wort] > 1)
      if (const HilfeSeite* s = Hilfe().Seite(seite.substr(0, seite.find('/')), seite.substr(seite.find('/') + 1)))
        text += " – " + Q(s->titel);
    auto* i = new QListWidgetItem(text, ListeIndex);
    i->setData(Qt::UserRole, Q(seite));
  }
  // Reapplies the current search text to the new entries.
  IndexFiltern();
  // Drops the history of the previous language, so Back never returns to a page of the language
  // just left.
  Browser->clearHistory();
  layout()->activate();
}

void THilfeFenster::Zeige(const std::string& seite) {
  // The language is the part before the first '/'. Switching it rebuilds the window, and clears
  // the history, before the page loads.
  Sprache(seite.substr(0, seite.find('/')));
  Browser->setSource(UrlVon(seite));
  Knoepfe();
}

void THilfeFenster::ZeigeIndex(const std::string& wort) {
  // Setting the text runs IndexFiltern through textChanged, so the loop below already sees the
  // filtered list.
  PageControl1->setCurrentIndex(1);
  EditIndex->setText(Q(wort));
  EditIndex->setFocus();
  // The first visible entry becomes current and is shown; when nothing matches, the page shown
  // stays as it was.
  for (int i = 0; i < ListeIndex->count(); ++i) {
    if (ListeIndex->item(i)->isHidden()) continue;
    ListeIndex->setCurrentRow(i);
    Zeige(ListeIndex->item(i)->data(Qt::UserRole).toString().toStdString());
    return;
  }
}

std::string THilfeFenster::AktuelleSeite() const { return SeiteVon(Browser->source()); }

void THilfeFenster::IndexFiltern() {
  const QString wort = EditIndex->text().trimmed();
  for (int i = 0; i < ListeIndex->count(); ++i) {
    QListWidgetItem* item = ListeIndex->item(i);
    // Empty search text shows every entry; otherwise an entry is hidden only when the word occurs
    // nowhere in it, ignoring case.
    item->setHidden(!wort.isEmpty() && !item->text().startsWith(wort, Qt::CaseInsensitive) &&
                    !item->text().contains(wort, Qt::CaseInsensitive));
  }
}

void THilfeFenster::Knoepfe() {
  ButtonZurueck->setEnabled(Browser->isBackwardAvailable());
  ButtonVor->setEnabled(Browser->isForwardAvailable());
  // The contents list marks the page shown.
  const std::string seite = AktuelleSeite().substr(0, AktuelleSeite().find('#'));
  for (int i = 0; i < ListeInhalt->count(); ++i) {
    if (ListeInhalt->item(i)->data(Qt::UserRole).toString().toStdString() == seite) {
      // The list's signals are blocked while the row is selected. If several entries share a page,
      // the last one ends up selected.
      QSignalBlocker block(ListeInhalt);
      ListeInhalt->setCurrentRow(i);
    }
  }
}

const std::vector<std::string>& LadeHilfe() {
  static std::vector<std::string> fehler;
  static bool geladen = false;
  if (geladen) return fehler;
  // The flag is set before the work starts, so any later call returns the messages of the first
  // load at once.
  geladen = true;
  HilfeDienst& h = Hilfe();
  h.Leeren();
  // Context files in name order, so that the first mapping of a number is always the same.
  QStringList kontexte;
  // Walks every subdirectory. Context files are only collected here and are read after all pages
  // are known.
  QDirIterator it(kWurzel, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString pfad = it.next();
    const QFileInfo info = it.fileInfo();
    if (!info.isFile()) continue;
    if (info.suffix() == QLatin1String("kontexte")) {
      kontexte << pfad;
      continue;
    }
    if (info.suffix() != QLatin1String("htm") && info.suffix() != QLatin1String("html")) continue;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray html = f.readAll();
    // A page is registered under its folder name as language and its file name:
    // ":/help/de/druck.htm" gives "de" and "druck.htm". Files that fail to open are skipped
    // without a message.
    h.AddSeite(info.dir().dirName().toStdString(), info.fileName().toStdString(),
               std::string_view(html.constData(), static_cast<std::size_t>(html.size())));
  }
  kontexte.sort();
  for (const QString& pfad : kontexte) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = f.readAll();
    // Each message about a context line is logged and kept, so later calls return the same list.
    for (std::string& m : h.LiesKontexte(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                         QFileInfo(pfad).fileName().toStdString())) {
      qWarning("Hilfe: %s", m.c_str());
      fehler.push_back(std::move(m));
    }
  }
  // The help file of the language in use, now that the languages with help are known.
  G().folders.HilfeDatei = HilfeDateiDerSprache(G());
  return fehler;
}

void LadeHilfeSprachen() {
  static bool gesucht = false;
  if (gesucht) return;
  // Like LadeHilfe it runs once, but it reads only the folder names of HTML files, not their
  // contents.
  gesucht = true;
  QDirIterator it(kWurzel, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo info = it.fileInfo();
    if (info.isFile() && (info.suffix() == QLatin1String("htm") || info.suffix() == QLatin1String("html")))
      Hilfe().MerkeSprache(info.dir().dirName().toStdString());
  }
  G().folders.HilfeDatei = HilfeDateiDerSprache(G());
}

std::string HilfeSprache() {
  // Loading first ensures the help file of the language in use has been set from the known
  // languages.
  LadeHilfe();
  return Hilfe().SpracheDerDatei(G().folders.HilfeDatei);
}

std::string HilfeSeiteFuer(const QWidget* fokus) {
  LadeHilfe();
  const std::string sprache = HilfeSprache();
  // A part of a window the context files name as "<window>.<part>" (a page), or a window
  // they name, carrying a context number.
  const auto benannt = [&](const QWidget* w) -> std::string {
    // Unnamed widgets are never looked up. A window is looked up by its own name, a child as
    // "<window>.<child>", and the name counts only if FensterThemen lists it.
    if (w->objectName().isEmpty()) return {};
    const std::string name = (w->isWindow() ? w->objectName() : w->window()->objectName() + "." + w->objectName())
                                 .toStdString();
    return Hilfe().FensterThemen().count(name) ? name : std::string();
  };
  const auto eigene = [&](const QWidget* w) -> std::string {
    bool ok = false;
    // A missing or non-numeric HelpContext leaves ok false, so the keyword is tried next.
    const int kontext = w->property(kHelpContext).toInt(&ok);
    // A number no context file maps leaves the choice to the widgets around it. One that
    // several places share (a dialog's first two pages, a page and the dialog it opens)
    // opens at the section of the place when the context files name it.
    if (ok && Hilfe().Kontexte().count(kontext)) {
      if (const std::string name = benannt(w); !name.empty()) return Hilfe().Fenster(name, sprache);
      return Hilfe().Kontext(kontext, sprache);
    }
    const QString wort = w->property(kHelpKeyword).toString();
    if (!wort.isEmpty()) return Hilfe().Stichwort(wort.toStdString(), sprache);
    // A window's own name is left to the caller, which tries it only after the window's pages.
    if (!w->isWindow())
      if (const std::string name = benannt(w); !name.empty()) return Hilfe().Fenster(name, sprache);
    return {};
  };
  // Walks from the focus up through its parents; the first window reached always ends the walk
  // with a page.
  for (const QWidget* w = fokus; w; w = w->parentWidget()) {
    if (w->isWindow()) {
      // Focus outside the pages (on the window's buttons): the page in front decides before
      // the window.
      for (const QTabWidget* tabs : w->findChildren<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (tabs->currentWidget())
          if (std::string s = eigene(tabs->currentWidget()); !s.empty()) return s;
      // The window's own context or keyword comes after its front pages; failing that, the topic
      // for its object name.
      if (std::string s = eigene(w); !s.empty()) return s;
      return Hilfe().Fenster(w->objectName().toStdString(), sprache);
    }
    // A page turned away (the focus left behind on it) does not speak; the page in front does.
    const auto* stapel = qobject_cast<const QStackedWidget*>(w->parentWidget());
    // A widget on a stacked page that is not current is passed over, but the walk still climbs to
    // its parents.
    if (stapel && stapel->currentWidget() != w) continue;
    if (std::string s = eigene(w); !s.empty()) return s;
    // The focus on a page control's tabs: the page in front speaks for it.
    if (const auto* tabs = qobject_cast<const QTabWidget*>(w); tabs && tabs->currentWidget())
      if (std::string s = eigene(tabs->currentWidget()); !s.empty()) return s;
  }
  // Reached only with a null focus: the contents page.
  return Hilfe().Inhalt(sprache);
}

void ZeigeHilfeFuer(const QWidget* fokus) {
  const std::string seite = HilfeSeiteFuer(fokus);
  THilfeFenster* f = Oeffne();
  f->Zeige(seite);
  Vorn(f);
}

void ZeigeHilfeKontext(int kontext) {
  // Opening the window loads the help, so the lookup below works on filled data.
  THilfeFenster* f = Oeffne();
  f->Zeige(Hilfe().Kontext(kontext, HilfeSprache()));
  Vorn(f);
}

void ZeigeHilfeStichwort(const std::string& stichwort) {
  THilfeFenster* f = Oeffne();
  f->Zeige(Hilfe().Stichwort(stichwort, HilfeSprache()));
  Vorn(f);
}

void ZeigeHilfeInhalt() {
  THilfeFenster* f = Oeffne();
  f->Zeige(Hilfe().Inhalt(HilfeSprache()));
  Vorn(f);
}

void ZeigeHilfeIndex(const std::string& stichwort) {
  THilfeFenster* f = Oeffne();
  // The contents page sets the language and lists first; ZeigeIndex then opens the first match, if
  // there is one.
  f->Zeige(Hilfe().Inhalt(HilfeSprache()));
  f->ZeigeIndex(stichwort);
  Vorn(f);
}

void InstalliereHilfeTaste() {
  static QPointer<HilfeTaste> taste;
  // While the filter lives, a second call installs nothing, and without an application nothing is
  // installed at all.
  if (!taste && qApp) {
    taste = new HilfeTaste(qApp);
    qApp->installEventFilter(taste);
  }
}

// Null until the window is first opened, and again after the window is deleted.
THilfeFenster* HilfeFensterOffen() { return Fenster(); }

// Escape closes the help, as it closes every dialog of the program.
void THilfeFenster::keyPressEvent(QKeyEvent* e) {
  // Only a plain Escape closes the window, which only hides it because WA_DeleteOnClose is off;
  // other keys go to the base handling.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace tav
