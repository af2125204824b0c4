/*
 * Opens two kinds of document, a survey form and a cover letter, through one replaceable opener
 * whose default asks DesktopErreichbar and then QDesktopServices. Each first checks for a regular
 * file and otherwise reports it not found. The survey form shows its info message before opening
 * and ignores the opener's result; the cover letter reports a failed open.
 */
#include "foundation/ui/Documents.h"

#include <QDesktopServices>
#include <QUrl>

#include "foundation/FileUtil.h"
#include "foundation/Messages.h"
#include "foundation/TextTable.h"
#include "foundation/ui/Desktop.h"

namespace tav {

namespace {

bool OpenWithDesktop(const std::string& fileName) {
  if (!DesktopErreichbar("Dokument öffnen")) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fileName)));
}

DocumentOpener& Opener() {
  static DocumentOpener opener = OpenWithDesktop;
  return opener;
}

void ShowNotFound(const std::string& fileName) {
  ShowMessageLines("\"" + fileName + "\" " + T(TX::Meldung_nichtgefunden));
}

void ShowOpenFailed(const std::string& fileName) {
  ShowMessageLines("Fehler beim Öffnen des Anschreibens!|Bitte versuchen Sie, die Datei " +
                   fileName + "|direkt zu laden.");
}

}  // namespace

void SetDocumentOpener(DocumentOpener opener) {
  // An empty opener brings back the desktop default, so Opener() never holds an empty function.
  Opener() = opener ? std::move(opener) : DocumentOpener(OpenWithDesktop);
}

void OpenSurveyForm(const std::string& fileName) {
  if (!IsRegularFile(fileName)) {
    ShowNotFound(fileName);
    return;
  }
  ShowInfoMessage(T(TX::Fragebogen1) + "||" + T(TX::Fragebogen2));
  Opener()(fileName);
}

void OpenCoverLetter(const std::string& fileName) {
  if (!IsRegularFile(fileName)) {
    ShowNotFound(fileName);
    return;
  }
  if (!Opener()(fileName)) ShowOpenFailed(fileName);
}

}  // namespace tav
