// The PowerButton editor with a button of 50 actions, the real tool catalogue and the
// offscreen platform:
//   editor/firstShowing  the window made (its tool tree built), prepared for the button
//                        (the first action shown, the icon painted), shown and painted once
//   editor/laterShowing  the same with the window made before
//   editor/save          Save Changes: the name and the current action checked, the action
//                        stored, the button's tree erased and written again (50 actions),
//                        written to disk, the window hidden
//   store/save           the same button written by CPowerButtonMethods alone (the store's
//                        share of editor/save: the same 50 actions, the same file)
//
//   bench_powerbuttons --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "mainwindow/toolbox/ctoolbox.h"
#include "powerbuttons/dialogs/frmpowerbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kActions = 50;

// Button 1 with 50 actions of every kind: tools without a dialog, stored, prompted and
// current settings.
void makeButton()
{
    const char *const tokens[] = {"foTRA", "ccUPP", "foIND", "foWRP", "liNUM", "soALP", "edSRC", "liBUL", "chSPE", "foREM"};
    auto button = std::make_shared<CPowerButton>();
    button->setName(QStringLiteral("Fifty"));
    button->setIconText(QStringLiteral("50"));
    button->setIconFontName(QStringLiteral("Arial"));
    button->setIconFontSize(14);
    for (int i = 0; i < kActions; ++i) {
        const CToolPtr tool = gTools.Item(QLatin1String(tokens[i % 10]));
        const qint32 option = tool->gotDialog() ? i % 3 : 0;
        button->Add(modFactory::NewAction(tool, option, option == 1 ? QStringLiteral("RadioButton=0, Spaces=4, Text=") : QString()));
    }
    gPowerButtons.Add(button, 1);
}

frmPowerButton *showEditor()
{
    frmPowerButton &form = DialogBase::single<frmPowerButton>();
    form.init(0);
    form.show();
    QCoreApplication::processEvents();
    return &form;
}

void firstShowing(benchmark::State &state)
{
    makeButton();
    for (auto _ : state) {
        frmPowerButton *form = showEditor();
        state.PauseTiming();
        form->hide();
        delete form;
        makeButton();
        state.ResumeTiming();
    }
}

void laterShowing(benchmark::State &state)
{
    makeButton();
    delete showEditor();
    for (auto _ : state) {
        state.PauseTiming();
        DialogBase::single<frmPowerButton>().hide();
        state.ResumeTiming();
        showEditor();
    }
    DialogBase::single<frmPowerButton>().hide();
}

void editorSave(benchmark::State &state)
{
    makeButton();
    frmPowerButton *form = showEditor();
    auto *ok = form->findChild<QAbstractButton *>(QStringLiteral("cmdOK"));
    for (auto _ : state) {
        state.PauseTiming();
        form->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        ok->click();
    }
    if (SettingsStore::instance().childSections(Settings::appName(), CPowerButtonMethods::buttonSection(1)).size() != kActions)
        state.SkipWithError("the button was not saved");
}

void storeSave(benchmark::State &state)
{
    makeButton();
    const CPowerButtonPtr button = gPowerButtons.Item(1);
    for (auto _ : state)
        gPBMethods.SavePBSettings(*button, 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("MURVANE_CONFIG_DIR", dir.path().toUtf8());
    qputenv("MURVANE_DATA_DIR", dir.path().toUtf8());
    SettingsStore::instance().reload();
    ScopedScriptedMessages messages;
    ScopedSilentSound sound;
    Globals::buildConstants();
    gToolbox.init();

    benchmark::RegisterBenchmark("editor/firstShowing", firstShowing)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("editor/laterShowing", laterShowing)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("editor/save", editorSave)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("store/save", storeSave)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!messages.shown().isEmpty())
        qWarning("messages shown: %s", qPrintable(messages.texts().join(QStringLiteral(" | "))));
    return 0;
}
