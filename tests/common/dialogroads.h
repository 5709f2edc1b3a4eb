#pragma once

// The roads to every dialog of the running program, for tests that visit them all: each
// dialog is shown as the program shows it, with a step run inside the showing.
#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/settings/settingsstore.h"
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "mainwindow/dialogs/dlgpreferences.h"
#include "mainwindow/dialogs/frmabout.h"
#include "mainwindow/window/dlgconfirmclose.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "powerbuttons/dialogs/dlgcharpicker.h"
#include "powerbuttons/dialogs/dlgchoosepb.h"
#include "powerbuttons/dialogs/dlgediticon.h"
#include "powerbuttons/dialogs/frmpowerbutton.h"
#include "search/dialogs/frmsearch.h"
#include "search/dialogs/frmsearchresults.h"
#include "spelling/dialogs/dlgdicquicklist.h"
#include "spelling/dialogs/dlghunspelllanguage.h"
#include "spelling/dialogs/dlgreaddicsprogress.h"
#include "spelling/dialogs/dlgspelling.h"
#include "spelling/dialogs/dlgspelllanguage.h"
#include "texttools/dialogs/dlgbullet.h"
#include "texttools/dialogs/dlgindent.h"
#include "texttools/dialogs/dlgnumberstyle.h"
#include "texttools/dialogs/dlgnumlines.h"
#include "texttools/dialogs/dlgremlines.h"
#include "texttools/dialogs/dlgwordwrap.h"
#include "texttools/dialogs/frmstats.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <memory>

namespace DialogRoads {

// A test function's run of the program, whose dialogs it shows: start() starts the program
// with every modal showing scripted; end() unloads every window the program loaded, leaves
// none active (as a window manager leaves it when a dialog has gone: the next one shown is
// activated), ends the scripting and gives the dialogs shown with no step scripted.
class Session {
public:
    bool start()
    {
        m_script = std::make_unique<ModalScript::Scope>();
        return modMain::StartUp();
    }
    QStringList end()
    {
        const QStringList unscripted = ModalScript::unscripted();
        WindowRegistry::unloadAll();
        QApplication::setActiveWindow(nullptr);
        m_script.reset();
        return unscripted;
    }

private:
    std::unique_ptr<ModalScript::Scope> m_script;
};

// Shows the dialog the road names, runs the step inside the showing and closes the dialog
// (with its Cancel). A road is the dialog's name, then words for how it is shown:
//   frmSearch [replace] [more] [wildcard|regexp] [settings]   dlgPreferences <tab>
inline void show(const QString &road, const ModalScript::Step &step)
{
    const QStringList words = road.split(QLatin1Char(' '));
    const QString &name = words.first();
    auto close = [step](QDialog &d) {
        step(d);
        d.reject();
    };
    if (name == QLatin1String("dlgConfirmClose")) {
        dlgConfirmClose confirmation;
        QTimer::singleShot(0, &confirmation, [&confirmation, close] { close(confirmation); });
        confirmation.MsgBox(QStringLiteral("Changes have been made to the text"), 0);
        return;
    }
    ModalScript::next(name, close);
    if (name == QLatin1String("dlgIndent")) {
        dlgIndent::instance().showModal();
    } else if (name == QLatin1String("dlgWordWrap")) {
        dlgWordWrap::instance().showModal();
    } else if (name == QLatin1String("dlgRemLines")) {
        dlgRemLines::instance().showModal();
    } else if (name == QLatin1String("dlgBullet")) {
        dlgBullet::instance().showModal();
    } else if (name == QLatin1String("dlgNumberStyle")) {
        dlgNumberStyle::instance().showModal();
    } else if (name == QLatin1String("dlgNumLines")) {
        dlgNumLines::instance().ShowMe();
    } else if (name == QLatin1String("frmStats")) {
        frmStats::instance().present({}, false);
    } else if (name == QLatin1String("frmSearch")) {
        // frmSearch [replace] [more] [wildcard|regexp] [settings]
        frmSearch &search = frmSearch::instance();
        if (words.contains(QLatin1String("more")))
            search.expandDialog();
        const int tab = words.contains(QLatin1String("wildcard")) ? 1 : words.contains(QLatin1String("regexp")) ? 2 : 0;
        search.findChild<QTabBar *>(QStringLiteral("TabStrip1"))->setCurrentIndex(tab);
        const bool replace = words.contains(QLatin1String("replace"));
        if (words.contains(QLatin1String("settings")))
            search.getSettings(QStringLiteral("Mode=%1, Find=z").arg(tab + 1), replace);
        else
            search.showDialog(replace);
    } else if (name == QLatin1String("dlgPreferences")) {
        DialogBase::single<dlgPreferences>().showOnTab(words.at(1).toInt());
    } else if (name == QLatin1String("frmAbout")) {
        frmAbout::showAbout(nullptr);
    } else if (name == QLatin1String("frmPowerButton")) {
        frmPowerButton::edit(0);
    } else if (name == QLatin1String("dlgChoosePB")) {
        QString details;
        DialogBase::single<dlgChoosePB>().showDialog(details, 2);
    } else if (name == QLatin1String("dlgEditIcon")) {
        CPowerButton button;
        DialogBase::single<dlgEditIcon>().showDialog(button);
    } else if (name == QLatin1String("dlgCharPicker")) {
        DialogBase::single<dlgCharPicker>().pick();
    } else if (name == QLatin1String("dlgSpellLanguage")) {
        dlgSpellLanguage &languages = DialogBase::single<dlgSpellLanguage>();
        languages.init();
        languages.showModal();
    } else if (name == QLatin1String("dlgHunspellLanguage")) {
        DialogBase::single<dlgHunspellLanguage>().showModal();
    } else if (name == QLatin1String("dlgDicQuickList")) {
        DialogBase::single<dlgDicQuickList>().GetLangID(-2, false);
    } else if (name == QLatin1String("dlgReadDicsProgress")) {
        DialogBase::single<dlgReadDicsProgress>().ShowMe();
    } else if (name == QLatin1String("dlgSpelling")) {
        DialogBase::single<dlgSpelling>().CheckSpelling(QStringLiteral("A wrod here."), -1, false);
    } else if (name == QLatin1String("frmSearchResults")) {
        frmSearchResults::showResults(frmMain::instance().txtText(), QStringLiteral("1 result found for a"),
                                      {FindAllEntry {QStringLiteral("Line 1: a"), 10001}}, QFont());
    } else {
        QFAIL(qPrintable(QStringLiteral("no road to ") + road));
    }
}

} // namespace DialogRoads
