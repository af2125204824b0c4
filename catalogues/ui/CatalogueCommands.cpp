/*
 * Opens the location and collector dialogs and editors. Each form class is kept as one window
 * behind a function-local static QPointer and built through KeptWindow with the shared
 * DialogStatus. The editors work on the project's current entry and return 2 at once when that
 * number is outside the catalogue. Afterwards the catalogue is read again when its file went stale
 * on disk, so memory holds what the other program wrote.
 */
#include "catalogues/ui/CatalogueCommands.h"

#include <QPointer>
#include <QCoreApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "catalogues/KatalogDialogLogik.h"
#include "catalogues/Kollektoren.h"
#include "foundation/KatalogDiensteDatei.h"
#include "location/Orte.h"
#include "location/TavKlimgen.h"
#include "catalogues/ui/FormKollektor.h"
#include "catalogues/ui/FormKollektorEdit.h"
#include "catalogues/ui/FormOrt.h"
#include "catalogues/ui/FormOrtTeile.h"
#include "catalogues/ui/KatalogUi.h"
#include "foundation/ui/KeptWindow.h"

namespace tav {

namespace {
// One DialogStatus shared by every dialog made here; it lives until the program ends.
DialogStatus& Status() {
  static DialogStatus status;
  return status;
}

// Passes the command-line parameters to MessdatenSchalter, leaving out the program name at index
// 0.
bool MitMessdaten() {
  const QStringList args = QCoreApplication::arguments();
  std::vector<std::string> p;
  for (int i = 1; i < args.size(); ++i) p.push_back(args[i].toStdString());
  return MessdatenSchalter(p);
}

// One pointer per form class. QPointer turns null when the window is destroyed, so KeptWindow can
// tell that the form is gone.
template <class F>
QPointer<F>& Gehalten() {
  static QPointer<F> form;
  return form;
}

template <class F, class... A>
F& Einmal(QWidget* parent, A&... args) {
  // One counter per form class, handed to KeptWindow by reference. The lambda builds the form from
  // `args` and `parent`.
  static int sprache = 0;
  return KeptWindow(Gehalten<F>(), sprache, [&] { return new F(args..., parent); });
}
}  // namespace

int ShowOrtDialog(QWidget* parent, bool nurWetterdaten) {
  auto& form = Einmal<TFormOrt>(parent, G(), ProgrammKlimgenBridge());
  return form.Zeige(nurWetterdaten, MitMessdaten());
}

int ShowKollektorDialog(QWidget* parent) {
  return Einmal<TFormKollektor>(parent, G(), Status()).Zeige();
}

int ShowKollektorEditor(QWidget* parent) {
  TavState& s = G();
  // No valid project collector: Cancel without opening the editor.
  if (s.plant.KollektorNr < 1 || s.plant.KollektorNr > s.cat.KollektorAnzahl) return 2;
  // Tells the editor which entry it edits before Bearbeite runs.
  s.run.KollEditNr = s.plant.KollektorNr;
  const int r = Einmal<TFormKollektorEdit>(parent, s, Status()).Bearbeite(s.plant.KollektorNr);
  // Its OK was refused because another program changed the catalogue: read as written there.
  if (katalog::Veraltet(s.cat.DateiStaende, KollDateiPfad(s))) ReadKollektoren(s, Status());
  return r;
}

int KollektorDialogHoehe() {
  const QPointer<TFormKollektor>& form = Gehalten<TFormKollektor>();
  return form ? form->height() : TFormKollektor::kHoehe;
}

int ShowOrtEditImport(QWidget* parent, StatusSink& status, WetterSynthese& synthese) {
  TavState& s = G();
  // No valid project location: Cancel without opening the editor.
  if (s.plant.OrtNr < 1 || s.plant.OrtNr > s.cat.OrtAnzahl) return 2;
  s.run.OrtEditNr = s.plant.OrtNr;
  const int r = Einmal<TFormOrtEdit>(parent, s, Status()).Bearbeite(s.plant.OrtNr, true);
  // Its store was refused because another program changed the catalogue: read as written there.
  if (katalog::Veraltet(s.cat.DateiStaende, OrteDateiPfad(s))) LeseOrteNeuWennGeaendert(s, Status());
  // The entry edited (where the store put it) becomes the project's location, its weather
  // years made here, once.
  const int nr = s.run.OrtEditNr >= 1 && s.run.OrtEditNr <= s.cat.OrtAnzahl ? s.run.OrtEditNr : s.plant.OrtNr;
  // Marks the project's solar climate data as not valid before the new location is selected.
  s.run.SolarklimadatenOK = false;
  OrtUmgebung env{status, synthese};
  SelectOrt(s, nr, env);
  // The editor's result, whatever SelectOrt did.
  return r;
}

}  // namespace tav
