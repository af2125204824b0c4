/*
 * Lets the user pick a folder through a replaceable chooser function. Execute passes the owner,
 * title, initial folder and the two flags given at construction to whichever chooser is current,
 * and stores the path only when a non-empty one comes back. The current chooser lives in a
 * function-local static and starts as the Qt file dialog. SetChooser swaps it for every browser at
 * once, so a replacement can answer without opening a window.
 */
#include "foundation/ui/FolderBrowser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

#include "foundation/ui/Desktop.h"

namespace tav {

namespace {

std::optional<std::string> SystemChooser(QWidget* owner, const std::string& title,
                                         const std::string& initial, bool includeFiles,
                                         bool newStyle) {
  // An unreachable desktop gives the same result as a cancelled dialog: no folder.
  if (!DesktopErreichbar("Ordnerauswahl")) return std::nullopt;
  QFileDialog dialog(owner, QString::fromStdString(title));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::ShowDirsOnly, !includeFiles);
  // Only Qt's own chooser can list files in folder mode or leave out the new-folder button.
  if (includeFiles || !newStyle) dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (!newStyle) dialog.setOption(QFileDialog::ReadOnly, true);
  const QFileInfo start(QString::fromStdString(initial));
  // The start folder is applied only when it names an existing directory. selectFile marks that
  // folder itself, not just its parent view.
  if (!initial.empty() && start.isDir()) {
    dialog.setDirectory(start.absoluteFilePath());
    dialog.selectFile(start.absoluteFilePath());
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  // Only the first selected entry counts, and it is turned into the platform's own separators
  // before it leaves the chooser.
  return QDir::toNativeSeparators(chosen.front()).toStdString();
}

// The static is set once, on the first call, and then shared by every TFolderBrowser in the
// process.
TFolderBrowser::Chooser& CurrentChooser() {
  static TFolderBrowser::Chooser chooser = SystemChooser;
  return chooser;
}

}  // namespace

TFolderBrowser::TFolderBrowser(QWidget* owner, std::string title, bool includeFiles,
                               bool newStyle, std::string initialFolder)
    : owner_(owner),
      title_(std::move(title)),
      includeFiles_(includeFiles),
      newStyle_(newStyle),
      initial_(std::move(initialFolder)) {}

bool TFolderBrowser::Execute() {
  const auto chosen = CurrentChooser()(owner_, title_, initial_, includeFiles_, newStyle_);
  // An empty path counts as a cancel, and folder_ keeps whatever it held before.
  if (!chosen || chosen->empty()) return false;
  folder_ = *chosen;
  return true;
}

void TFolderBrowser::SetChooser(Chooser chooser) {
  // An empty chooser restores the system dialog, so the current chooser is never left unset.
  CurrentChooser() = chooser ? std::move(chooser) : Chooser(SystemChooser);
}

}  // namespace tav
