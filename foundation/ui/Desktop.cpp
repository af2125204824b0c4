#include "foundation/ui/Desktop.h"

#include <QFileDialog>
#include <QFileInfo>
#include <utility>

namespace tav {

namespace {

DesktopWaechter& Waechter() {
  static DesktopWaechter waechter;
  return waechter;
}

}  // namespace

bool DesktopErreichbar(const char* grenze) { return !Waechter() || Waechter()(grenze); }

DesktopWaechter SetDesktopWaechter(DesktopWaechter waechter) {
  return std::exchange(Waechter(), std::move(waechter));
}

QString WaehleDatei(DateiWahl art, QWidget* parent, const QString& caption, const QString& folder,
                    const QString& name, const QString& filter, const QString& endung) {
  if (!DesktopErreichbar(art == DateiWahl::Oeffnen ? "Datei öffnen" : "Datei speichern")) return {};
  QFileDialog dialog(parent, caption, folder, filter);
  // The name alone: the dialog already stands in the folder, and a joined path would show a
  // "./" in front of the name where the folder is the current one.
  if (!name.isEmpty()) dialog.selectFile(name);
  if (art == DateiWahl::Oeffnen) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  }
  if (!endung.isEmpty()) dialog.setDefaultSuffix(endung);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList gewaehlt = dialog.selectedFiles();
  return gewaehlt.isEmpty() ? QString() : gewaehlt.front();
}

std::string OrdnerVon(const QString& datei) {
  std::string ordner = QFileInfo(datei).absolutePath().toStdString();
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
  return ordner;
}

}  // namespace tav
