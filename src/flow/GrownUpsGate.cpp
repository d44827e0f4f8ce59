/*
 * Asks for a few numbers in words and runs a callback only if they are tapped in order before time
 * runs out. Ask finds or creates the gate and Open sets up the question; Key, Close and Update
 * then lead to End, the single way out of a question. `asking` guards all three, so late taps and
 * idle frames do nothing. The static `instance`, set in Awake, is how Ask reaches the gate.
 */
#include "flow/GrownUpsGate.h"

#include <algorithm>
#include <utility>

#include "platform/DesignData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/World.h"
#include "platform/services/Device.h"

namespace town {

TOWN_REGISTER(GrownUpsGate)

namespace {
constexpr std::string_view kPlaceholder = "{numbers}";
}

void GrownUpsGate::Describe(ClassBuilder<GrownUpsGate>& c) {
    c.Field("panel", &GrownUpsGate::panel)
        .Required()
        .Field("question", &GrownUpsGate::question)
        .Required()
        .Field("timeBar", &GrownUpsGate::timeBar)
        .Field("prompt", &GrownUpsGate::prompt)
        .Field("numberWords", &GrownUpsGate::numberWords)
        .Required("the words of the numbers asked for")
        .Field("answerLength", &GrownUpsGate::answerLength)
        .Field("timeoutSeconds", &GrownUpsGate::timeoutSeconds)
        .Field("answer", &GrownUpsGate::answer)
        .State()
        .Field("entered", &GrownUpsGate::entered)
        .State()
        .Field("asking", &GrownUpsGate::asking)
        .State();
    c.Op("Key", &GrownUpsGate::Key).Op("Close", &GrownUpsGate::Close);
    c.Validate([](const GrownUpsGate& g) -> Status {
        // Open passes the result of this same search to `replace`, which throws when the
        // placeholder is not found.
        if (g.prompt.find(kPlaceholder) == std::string::npos)
            return Error{"prompt: needs \"{numbers}\" where the words go"};
        if (g.answerLength < 1) return Error{"answerLength: at least 1"};
        // Open draws without repeats, so a shorter list would run out before the answer is full.
        if (static_cast<int>(g.numberWords.size()) < g.answerLength)
            return Error{"numberWords: fewer words than answerLength numbers to ask for"};
        // A number is tapped on one key of the keypad (0 to 9).
        if (g.numberWords.size() > 10)
            return Error{"numberWords: more words than the keypad's ten keys, 0 to 9"};
        for (const std::string& w : g.numberWords)
            if (w.empty()) return Error{"numberWords: an empty word"};
        // Written as a negation so that NaN is refused too; Update divides by this value.
        if (!(g.timeoutSeconds > 0)) return Error{"timeoutSeconds: must be above 0"};
        return {};
    });
}

bool GrownUpsGate::Ask(std::string_view what, std::function<void()> onPassed) {
    GrownUpsGate* gate = instance.Get();
    if (!gate) {
        // A place that carries none gets one from the template, so every way out is asked.
        Result<GameObject*> made = DesignData::GetTemplate(World::Current(), kTemplate);
        if (made) {
            Instantiate(*made);
            // The new gate's Awake has set `instance`, so it is read back from there.
            gate = instance.Get();
        }
        if (!gate) {
            Log::Error("no grown-ups' gate here (" +
                       (made ? std::string("its template has none") : made.error().message) +
                       "): the " + std::string(what) + " stays closed");
            return false;
        }
    }
    // One question at a time: a second tap on a link while the gate asks changes nothing.
    if (gate->asking) return false;
    gate->Open(what, std::move(onPassed));
    // True means that the question is on screen, not that it was passed; the callback runs later,
    // from Key.
    return true;
}

bool GrownUpsGate::AskToOpen(std::string url) {
    // The lambda owns the text because it runs long after this call has returned.
    return Ask("url", [url = std::move(url)] { Device::Get().OpenURL(url); });
}

void GrownUpsGate::Awake() {
    instance = this;
    panel->SetActive(false);
}

void GrownUpsGate::OnDestroy() {
    // Another gate may have taken over `instance` in its own Awake; that one must stay reachable.
    if (instance.Get() == this) instance = nullptr;
}

void GrownUpsGate::Open(std::string_view what, std::function<void()> onPassed) {
    // Distinct numbers, so that the order of the taps is plain to see.
    std::vector<int> pool(numberWords.size());
    for (size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<int>(i);
    answer.clear();
    for (int i = 0; i < answerLength; ++i) {
        // Picks a position in what is left, not a number: from {0, 1, 2, 3} a pick of 1 takes 1
        // and leaves {0, 2, 3}, where another pick of 1 takes 2.
        int pick = Random::Range(0, static_cast<int>(pool.size()));
        answer.push_back(pool[pick]);
        pool.erase(pool.begin() + pick);
    }
    std::string words;
    for (size_t i = 0; i < answer.size(); ++i) {
        if (i > 0) words += ", ";
        // A word's index is the number to tap, so the order of `numberWords` matters: its first
        // word stands for key 0.
        words += numberWords[answer[i]];
    }
    // Works on a copy, so `prompt` keeps its placeholder for the next question. Only the first
    // placeholder is replaced.
    std::string text = prompt;
    text.replace(text.find(kPlaceholder), kPlaceholder.size(), words);
    question->text = text;

    entered = 0;
    asking = true;
    for_ = std::string(what);
    onPassed_ = std::move(onPassed);
    deadline_ = Time::realtimeSinceStartup() + timeoutSeconds;
    if (Image* bar = timeBar.Get()) bar->SetFillAmount(1);
    panel->SetActive(true);
    Trace::Emit("gate", {{"op", "open"}, {"for", for_}});
}

void GrownUpsGate::Key(int number) {
    if (!asking) return;
    // The index stays in range because the question ends as soon as `entered` reaches the answer's
    // size. One wrong key closes the gate, with no second try.
    if (number != answer[entered]) {
        End("wrong");
        return;
    }
    // For the answer {3, 7}, key 3 makes `entered` 1, which is below 2, so the gate waits; key 7
    // makes it 2 and the code goes on to pass.
    if (++entered < static_cast<int>(answer.size())) return;
    // Taken out first: what it opens may ask the gate again.
    std::function<void()> passed = std::move(onPassed_);
    // End clears `onPassed_` and `asking`, so it has to run after the move above and before the
    // callback, which would otherwise find the gate still busy.
    End("passed");
    if (passed) passed();
}

void GrownUpsGate::Close() {
    if (asking) End("closed");
}

void GrownUpsGate::Update() {
    if (!asking) return;
    double left = deadline_ - Time::realtimeSinceStartup();
    // The tiny margin treats a remainder left by floating-point rounding as no time left.
    if (left <= 1e-9) {
        End("timeout");
        return;
    }
    if (Image* bar = timeBar.Get())
        bar->SetFillAmount(static_cast<float>(std::clamp(left / timeoutSeconds, 0.0, 1.0)));
}

// Shared by the endings "passed", "wrong", "closed" and "timeout". Dropping the callback here
// means that a question not passed can never run it later; `for_` is kept because the trace and
// the log below still name it.
void GrownUpsGate::End(const char* op) {
    asking = false;
    entered = 0;
    answer.clear();
    onPassed_ = nullptr;
    panel->SetActive(false);
    Trace::Emit("gate", {{"op", op}, {"for", for_}});
    // The string_view compares the text; comparing the bare pointers would not.
    if (std::string_view(op) != "passed")
        Log::Info("the grown-ups' gate closed (" + std::string(op) + "): the " + for_ +
                  " stays closed");
}

}  // namespace town
