// The help pages say what the windows do: no page sends the user to a menu command the main
// window hides, and the about box's page names no line the about box does not show.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <string>
#include <vector>

#include "app/Befehle.h"
#include "app/FormProgrammInfo.h"
#include "app/ProjektDialoge.h"
#include "enev/ui/FormEnev.h"
#include "simulation/ui/SimCommands.h"
#include "tests/app/AppFixture.h"
#include "tests/foundation/ui/ModalDriver.h"

namespace tav {
namespace {

QString OhneKuerzel(QString text) { return text.remove('&'); }

// A page as a reader sees it: no tags, "&gt;" as ">", blanks and line breaks as one blank.
QString Lesetext(const QString& datei) {
  QFile f(datei);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(f.readAll());
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  return text.simplified();
}

TEST(HilfeSeiten, NameNoHiddenCommandAndNoLineTheAboutBoxHides) {
  const struct {
    const char* sprache;
    bool englisch;
    const char *web, *mail;  // the page's names of the about box's link lines
  } faelle[] = {{"de", false, "Web-Adresse", "Mail-Adresse"}, {"en", true, "Web address", "Mail address"}};
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.sprache);
    test::AppFixture app(test::MitEnglisch);
    Hauptmenu& w = *app.window;
    VerbindeFenster(w);
    if (c.englisch) w.Sprache[test::kEnglischNr]->trigger();
    w.show();

    // Every command the main window hides, as a page would lead to it: "menu > item".
    std::vector<QString> versteckt;
    for (QMenu* menu : w.findChildren<QMenu*>())
      for (QAction* a : menu->actions())
        if (!a->isSeparator() && !a->isVisible() && !a->text().isEmpty())
          versteckt.push_back(OhneKuerzel(menu->title()) + " > " + OhneKuerzel(a->text()));
    ASSERT_FALSE(versteckt.empty());
    const QDir seiten(QStringLiteral(":/help/") + c.sprache);
    const QStringList dateien = seiten.entryList({QStringLiteral("*.htm")});
    ASSERT_FALSE(dateien.isEmpty());
    for (const QString& datei : dateien) {
      const QString text = Lesetext(seiten.filePath(datei));
      for (const QString& befehl : versteckt)
        EXPECT_FALSE(text.contains(befehl, Qt::CaseInsensitive))
            << datei.toStdString() << " sends the user to the hidden \"" << befehl.toStdString() << "\"";
    }

    // The about box as its command shows it: a link line it hides is no row of its page.
    bool web = true, mail = true;
    test::WhenModal([&](QWidget* d) {
      auto* info = qobject_cast<TFormProgrammInfo*>(d);
      ASSERT_NE(info, nullptr);
      web = info->LabelLink->isVisible();
      mail = info->LabelMail->isVisible();
      static_cast<QDialog*>(d)->reject();
    });
    w.findChild<QAction*>("Info")->trigger();
    const QString info = Lesetext(seiten.filePath(QStringLiteral("programminfo.htm")));
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.contains(QString::fromUtf8(c.web)), web);
    EXPECT_EQ(info.contains(QString::fromUtf8(c.mail)), mail);
    // The data-folder page names where the folder is shown.
    EXPECT_TRUE(Lesetext(seiten.filePath(QStringLiteral("datenordner.htm"))).contains(OhneKuerzel(w.findChild<QAction*>("Info")->text())));

    SimCommandHooks() = SimHooks{};
    ProjektCommandHooks() = ProjektHooks{};
    EnevCommandHooks() = EnevHooks{};
  }
}

}  // namespace
}  // namespace tav
