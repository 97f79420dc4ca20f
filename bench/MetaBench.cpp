// Tasks, season pass, mail and offers: opening the pass screen (62 tiles), the tasks screen's switch
// to the weapon tab (15 rows), the "tasks" and "mail" sections with 100 mails written and read,
// the offers' unforced update that runs in every save, and opening the specials screen on the fund.
#include "game/content/SpecialContent.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Statistic.h"
#include "game/meta/AchievementsManager.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/BattlePassScreen.h"
#include "game/meta/BattlepassManager.h"
#include "game/meta/Mail.h"
#include "game/meta/MailMessage.h"
#include "game/meta/Special.h"
#include "game/meta/SpecialsManager.h"
#include "game/meta/ui/SpecialsScreen.h"
#include "game/missions/activities/LevelManager.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include "bench/BenchCanvas.h"
#include "game/app/Scenes.h"
#include "game/content/InterfaceSounds.h"

#include <benchmark/benchmark.h>

using namespace Grimward;

namespace {

// The scene the benchmarks here share: managers on a new profile, and the tasks, pass and specials
// screens on one canvas. The managers and the mailbox live in statics, so only one stage may exist
// at a time, and the destructor has to clear them for the next one.
struct MetaStage {
    Canvas* canvas = nullptr;
    UI* ui = nullptr;
    AchievementsScreen* tasks = nullptr;
    BattlePassScreen* pass = nullptr;
    SpecialsScreen* specials = nullptr;

    MetaStage() {
        Application::Init();
        Screen::ResetToHeadless();
        // Fixed before the services and managers are made, so that anything they take from the
        // clock is the same in each run, whatever day the benchmark is run on.
        Clock::SetFixed(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        Mail::ResetStatics();
        BuildSceneServices();
        InterfaceSounds::Create();
        Statistic::instance();
        GameState::profile = std::make_shared<Profile>();
        // The profile has to exist by now, since the level manager is built on it.
        GameState::Activities = std::make_shared<LevelManager>(GameState::profile);
        GameState::Achievements = std::make_shared<AchievementsManager>();
        GameState::Battlepass = std::make_shared<BattlepassManager>();
        GameState::Specials = std::make_shared<SpecialsManager>();
        // Raised once the four managers exist, so that they are there to react to it.
        EventManager::TriggerEvent(ZVEvent::GameStarted); // a first launch: every offer runs
        GameState::Battlepass->AddPoints(700);
        GameObject::Create("UIColors")->AddComponent<UIColors>();
        const Bench::ScreenCanvas made = Bench::MakeScreenCanvas();
        GameObject* root = made.root;
        RectTransform* rt = made.rt;
        canvas = made.canvas;
        ui = root->AddComponent<UI>();
        GameObject* screens = GameObject::Create("Screens", rt);
        screens->AddComponent<RectTransform>()->Stretch();
        tasks = BuildAchievementsScreen(screens->transform(), *ui);
        pass = BuildBattlePassScreen(screens->transform());
        SpecialContent::Register();
        specials = BuildSpecialsScreen(screens->transform(), *ui);
        ui->Init();
        // Leaves the tasks screen showing, which is also the screen the opening benchmarks return
        // to between passes. The first timed opening thus starts from the same place as the later
        // ones.
        tasks->Show();
        Frame();
    }
    // The application goes down while the managers are still alive. They are then released in the
    // reverse of the order they were made, with the profile last because the level manager was
    // built on it. The system clock is restored so that later benchmarks in this process don't run
    // on the fixed date.
    ~MetaStage() {
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        Application::Shutdown();
        GameState::Specials.reset();
        GameState::Battlepass.reset();
        GameState::Achievements.reset();
        GameState::Activities.reset();
        GameState::profile.reset();
        Mail::ResetStatics();
        Clock::UseSystem();
    }
    // Batches the stage's own canvas only, so other root canvases add no batching cost to these
    // timings.
    void Frame() {
        Application::StepFrames(1);
        Canvas::ForceUpdateCanvases();
        CanvasBatcher::For(*canvas).Build(*canvas);
    }
};

void BM_PassScreenOpen(benchmark::State& state) {
    MetaStage stage;
    for (auto _ : state) {
        // The timed part is showing the screen plus the one frame that follows, so layout and
        // batching of the new tiles count as well as making them. Going back to the tasks screen
        // is not timed.
        stage.pass->Show();
        stage.Frame();
        state.PauseTiming();
        // Guards the figure: with any count other than 62 the result is reported as an error, not
        // as a fast opening. The check runs while the timer is paused.
        if (stage.pass->content.size() != 62) state.SkipWithError("the pass screen built no tiles");
        stage.tasks->Show();
        stage.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PassScreenOpen)->Unit(benchmark::kMillisecond);

void BM_TasksWeaponTab(benchmark::State& state) {
    MetaStage stage;
    for (auto _ : state) {
        stage.tasks->weaponToggle->SetIsOn(true);
        stage.Frame();
        state.PauseTiming();
        if (stage.tasks->content.size() != 15) state.SkipWithError("the weapon tab built no rows");
        // Switches back with the timer paused, so that the next pass again measures a change from
        // the dailies to the weapon tab and not a tab that is already on.
        stage.tasks->dailiesToggle->SetIsOn(true);
        stage.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TasksWeaponTab)->Unit(benchmark::kMillisecond);

// Both sections to text and back, as a save and the next launch's load do.
void BM_TasksAndMailSections(benchmark::State& state) {
    // The mails go into the static mailbox, which the stage empties when it is built and again
    // when it is destroyed, so exactly 100 are present here.
    MetaStage stage;
    for (int i = 0; i < 100; ++i)
        Mail::AddMail(std::make_shared<MailMessage>("Monthly Pass Daily Reward",
                                                    "Please claim your Monthly Pass rewards below!", 7,
                                                    Item(ItemType::crystals, 100), false));
    for (auto _ : state) {
        // Both sections are written before either is loaded back. Each pass then reads its own
        // output, and the next pass writes what this one restored.
        const std::string tasks = GameState::Achievements->GetObjectJSON().ToString();
        const std::string mail = Mail::GetMailBoxJSON().ToString();
        GameState::Achievements->LoadObjectFromJSON(JSONNode::Parse(tasks));
        Mail::LoadMailBoxFromJSON(JSONNode::Parse(mail));
        benchmark::DoNotOptimize(mail.size());
    }
    // Checked after all passes, so small errors add up: a load that dropped a mail, or one that
    // appended to the box where it should replace it, would move the count away from 100.
    if (Mail::messagesCount() != 100) state.SkipWithError("mail lost in the round trip");
}
BENCHMARK(BM_TasksAndMailSections)->Unit(benchmark::kMicrosecond);

// The same sections as JSON nodes only: what the two managers themselves cost.
void BM_TasksAndMailNodes(benchmark::State& state) {
    MetaStage stage;
    for (int i = 0; i < 100; ++i)
        Mail::AddMail(std::make_shared<MailMessage>("Monthly Pass Daily Reward",
                                                    "Please claim your Monthly Pass rewards below!", 7,
                                                    Item(ItemType::crystals, 100), false));
    // The same round trip without ToString and Parse, so the gap between this result and the one
    // above is the cost of the text.
    for (auto _ : state) {
        const JSONNode tasks = GameState::Achievements->GetObjectJSON();
        const JSONNode mail = Mail::GetMailBoxJSON();
        GameState::Achievements->LoadObjectFromJSON(tasks);
        Mail::LoadMailBoxFromJSON(mail);
    }
}
BENCHMARK(BM_TasksAndMailNodes)->Unit(benchmark::kMicrosecond);

void BM_UpdateSpecialsUnforced(benchmark::State& state) {
    MetaStage stage;
    // An offer that is not running could make the update look cheaper than it is, so the benchmark
    // reports an error unless all of them are active.
    for (const auto& special : GameState::Specials->specials)
        if (!special->active) state.SkipWithError("an offer is not running");
    for (auto _ : state) GameState::Specials->UpdateSpecials(false);
}
BENCHMARK(BM_UpdateSpecialsUnforced)->Unit(benchmark::kMicrosecond);

void BM_SpecialsScreenOpen(benchmark::State& state) {
    MetaStage stage;
    for (auto _ : state) {
        stage.specials->Show();
        stage.Frame();
        state.PauseTiming();
        // Three tabs are expected. Any other number marks the result as an error, so an incomplete
        // screen cannot pass for a quick one.
        if (stage.specials->m_toggles.size() != 3) state.SkipWithError("the specials screen built no tabs");
        stage.tasks->Show();
        stage.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpecialsScreenOpen)->Unit(benchmark::kMillisecond);

} // namespace
