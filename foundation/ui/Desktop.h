#pragma once
// The program's boundaries to the desktop: the file dialogs, the folder chooser, the printer
// dialog and the PDF file question, and handing a file or an address to the desktop. Every
// window or service that reaches one has a working default of its own (replaceable where it
// is declared); each default passes DesktopErreichbar first. A test run installs a guard
// there: a boundary the test did not replace fails the test and answers as cancelled, so no
// real dialog ever waits for a person in the suite.

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace tav {

// Called by the default of a boundary before it reaches the desktop; false: answer as
// cancelled (nothing chosen, nothing opened). Without a guard always true.
bool DesktopErreichbar(const char* grenze);
// The guard, given the boundary's name; nullptr removes it. Returns the guard before.
using DesktopWaechter = std::function<bool(const char* grenze)>;
DesktopWaechter SetDesktopWaechter(DesktopWaechter waechter);

// The file dialog of every window: Oeffnen takes an existing file, Speichern leaves the
// overwrite question to its caller. `folder` is where it starts, `name` the name it proposes,
// `endung` (without the dot) what a name typed without one gets. Returns the file chosen,
// empty when cancelled.
enum class DateiWahl { Oeffnen, Speichern };
QString WaehleDatei(DateiWahl art, QWidget* parent, const QString& caption, const QString& folder,
                    const QString& name, const QString& filter, const QString& endung = {});

// The folder of a chosen file, as the settings keep folders: with one trailing separator (the
// root folder's path has its own).
std::string OrdnerVon(const QString& datei);

}  // namespace tav
