// Minutes of a small child's play in every built play place, through the headless program:
// taps on every button, and drags of everything a finger can pick up (diagonal, slow, held
// still, flicked, let go anywhere: over the panel, past the edge of the screen, over props).
// Afterwards everything that can be picked up is still on screen or in the character panel,
// none of it lies hidden behind the interface pieces over the play (the star bar and the share
// button on the ground, the home and achievements buttons in the top corners), and the run
// ended cleanly with no error logged.
//
// The script is drawn from a seed (TOWN_PLAY_SEED overrides it), and a failure prints the
// seed, so it reproduces; TOWN_PLAY_KEEP=FOLDER keeps each place's last script and trace
// there, to replay with `town --headless --place N --seed SEED --script FILE`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "app/ObjectRef.h"
#include "platform/Assets.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/DesignData.h"
#include "platform/DrawOrder.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Places.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace town {
namespace {

namespace fs = std::filesystem;

// Game seconds of play per place.
constexpr double kPlaySeconds = 120;
// How long a prop that takes the child elsewhere may play before the place changes.
constexpr double kLeadSeconds = 5;
// How far past the camera's view a centre may be and still count as on screen.
constexpr float kMargin = 0.25f;
// Objects of the place-wide templates whose buttons leave the place or cover it with a panel
// of the grown-ups (home, achievements, advertising); the child's taps stay in the place.
const std::set<std::string> kLeavingRoots = {"HomeButton", "AdsInPlay", "AdTestPanel",
                                             "Achievements", "AchievementsPanel"};

fs::path DataRoot() {
    return fs::path(TOWN_SOURCE_DIR) / "data";
}

// What a place offers a child's finger, read from the place loaded in this process.
struct PlaceTargets {
    std::vector<std::string> buttons;    // script references of objects with a button
    std::vector<std::string> pickables;  // of objects with a 2D body and a box collider
    std::map<std::string, Vec2> aim;     // where the finger first finds each of them
    std::vector<Vec2> props;             // where the buttons are, to let go over them
    Rect view;                           // the camera's view as the place opens
    // The interface pieces over the play, in world units as the place opens: what comes to
    // rest behind one of them is lost to the child.
    std::vector<std::pair<std::string, Rect>> covers;
};

bool CoversThePlay(const GameObject& o, const std::string& root) {
    return o.GetComponent<Button>() &&
           (o.name == "star_bar" || root == "HomeButton" || root == "Achievements");
}

// The script's reference to this very object: its name, which stays valid when a drag moves
// it to another layer. Empty when the name is not the place's only one of its kind, or the
// script cannot write it: such an object is left out of the play.
std::string RefTo(const GameObject& o, const std::map<std::string, int>& names) {
    if (names.at(o.name) != 1 || o.name.find_first_of(" /#\"") != std::string::npos) return "";
    auto found = ObjectRef::Resolve(o.name);
    return found && *found == &o ? o.name : "";
}

PlaceTargets ReadPlace(const std::string& place, const fs::path& dir) {
    PlaceTargets t;
    Status s = Assets::Load(DataRoot());
    EXPECT_TRUE(s) << s.error().message;
    DesignData::SetDataRoot(DataRoot());
    s = Prefs::Open(dir / "prefs");
    EXPECT_TRUE(s) << s.error().message;
    {
        World world;
        s = world.places().LoadRegistry(DataRoot());
        EXPECT_TRUE(s) << s.error().message;
        const PlaceInfo* info = world.places().Find(place);
        EXPECT_NE(info, nullptr) << place;
        if (!info) return t;
        s = world.places().LoadNow(*info);
        EXPECT_TRUE(s) << s.error().message;
        std::map<std::string, int> names;
        world.VisitAll(true, [&](const GameObject* o) {
            ++names[o->name];
            return true;
        });
        world.VisitAll(false, [&](const GameObject* o) {
            const Transform* root = &o->transform;
            while (root->GetParent()) root = root->GetParent();
            if (CoversThePlay(*o, root->gameObject()->name))
                t.covers.push_back({o->GetPath(), WorldRect(o->transform)});
            if (kLeavingRoots.contains(root->gameObject()->name)) return true;
            // A lock asks for a video first; its panel would cover the rest of the play.
            bool button =
                o->GetComponent<Button>() != nullptr && o->name.find("Lock") == std::string::npos;
            bool pickable =
                o->GetComponent<Rigidbody2D>() != nullptr && o->GetComponent<BoxCollider2D>();
            if (!button && !pickable) return true;
            std::string ref = RefTo(*o, names);
            if (ref.empty()) return true;
            Vec2 aim = ObjectRef::AimPoint(*o);
            t.aim[ref] = aim;
            if (button) {
                t.buttons.push_back(ref);
                t.props.push_back(aim);
            }
            if (pickable) t.pickables.push_back(ref);
            return true;
        });
        if (Camera* camera = Camera::main()) t.view = camera->ViewRect();
    }
    Prefs::Close();
    Assets::ForgetPictures();
    return t;
}

// A child's play as script lines, drawn from `seed`.
class ChildScript {
  public:
    ChildScript(const PlaceTargets& place, uint64_t seed, const std::set<std::string>& gone)
        : place_(place), random_(seed) {
        for (const auto& b : place.buttons)
            if (!gone.contains(b)) buttons_.push_back(b);
        for (const auto& p : place.pickables)
            if (!gone.contains(p)) pickables_.push_back(p);
        at_ = place.aim;
    }

    std::string Write(double seconds) {
        out_ = "frames 2\n";
        // Everything once, in a shuffled order, then whatever the child likes.
        std::vector<std::pair<bool, std::string>> first;
        for (const auto& b : buttons_) first.push_back({true, b});
        for (const auto& p : pickables_) first.push_back({false, p});
        std::shuffle(first.begin(), first.end(), random_);
        for (const auto& [tap, ref] : first) {
            tap ? Tap(ref) : Drag(ref);
        }
        while (time_ < seconds && (!buttons_.empty() || !pickables_.empty())) {
            bool tap = pickables_.empty() || (!buttons_.empty() && Chance(0.3));
            tap ? Tap(Pick(buttons_)) : Drag(Pick(pickables_));
        }
        Wait(2);  // let what was thrown come to rest
        return out_;
    }

  private:
    double Uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(random_() >> 11) * 0x1.0p-53;
    }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    const std::string& Pick(const std::vector<std::string>& v) {
        return v[static_cast<size_t>(Uniform(0, static_cast<double>(v.size()))) % v.size()];
    }
    void Line(const std::string& s) { out_ += s + "\n"; }
    void Frames(int n) {
        Line("frames " + std::to_string(n));
        time_ += n / 60.0;
    }
    void Wait(double s) { Frames(std::max(1, static_cast<int>(s * 60))); }
    void MoveTo(Vec2 p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "move %.3f %.3f", p.x, p.y);
        Line(buf);
        time_ += 1 / 60.0;
    }
    // The finger slides from `from` to `to` over `s` seconds, one move a frame.
    void Slide(Vec2 from, Vec2 to, double s) {
        int steps = std::max(1, static_cast<int>(s * 60));
        for (int i = 1; i <= steps; ++i) {
            float k = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo(from + (to - from) * k);
        }
    }

    // Somewhere to let go: anywhere on screen, over the panel, past an edge, over a prop.
    Vec2 Spot() {
        const Rect& v = place_.view;
        double kind = Uniform(0, 1);
        if (kind < 0.4)
            return {static_cast<float>(Uniform(v.x, v.x + v.width)),
                    static_cast<float>(Uniform(v.y, v.y + v.height))};
        if (kind < 0.6)  // the panel along the bottom
            return {static_cast<float>(Uniform(v.x, v.x + v.width)),
                    static_cast<float>(Uniform(v.y, v.y + v.height * 0.3))};
        if (kind < 0.8) {  // past one of the edges
            float x = static_cast<float>(Uniform(v.x - 1, v.x + v.width + 1));
            float y = static_cast<float>(Uniform(v.y - 1, v.y + v.height + 1));
            switch (static_cast<int>(Uniform(0, 4))) {
                case 0:
                    x = v.x - static_cast<float>(Uniform(0.1, 1));
                    break;
                case 1:
                    x = v.x + v.width + static_cast<float>(Uniform(0.1, 1));
                    break;
                case 2:
                    y = v.y - static_cast<float>(Uniform(0.1, 1));
                    break;
                default:
                    y = v.y + v.height + static_cast<float>(Uniform(0.1, 1));
                    break;
            }
            return {x, y};
        }
        if (!place_.props.empty()) return place_.props[Pick(place_.props.size())];
        return {v.x + v.width / 2, v.y + v.height / 2};
    }
    size_t Pick(size_t n) { return static_cast<size_t>(Uniform(0, static_cast<double>(n))) % n; }

    void Tap(const std::string& ref) {
        Line("tap " + ref);
        time_ += 2 / 60.0;
        Wait(Uniform(0.2, 1.0));
    }

    void Drag(const std::string& ref) {
        Vec2 from = at_[ref];
        Vec2 to = Spot();
        Line("press " + ref);
        time_ += 1 / 60.0;
        double kind = Uniform(0, 1);
        if (kind < 0.3) {  // diagonal, at a child's pace
            Frames(2);
            Slide(from, to, Uniform(0.4, 1.2));
        } else if (kind < 0.5) {  // slow, over more than two seconds
            Slide(from, to, Uniform(2.0, 3.0));
        } else if (kind < 0.7) {  // carried there, then held still a while
            Slide(from, to, Uniform(0.3, 0.8));
            Wait(Uniform(1.0, 2.5));
        } else if (kind < 0.9) {  // flicked: a fast short move, let go at once
            Vec2 d = to - from;
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            float reach = static_cast<float>(Uniform(0.5, 2.0));
            to = len > 0 ? from + d * (reach / len) : from;
            Slide(from, to, Uniform(0.03, 0.08));
        } else {  // pressed and held, let go where it was
            to = from;
            Wait(Uniform(0.5, 1.5));
        }
        Line("release");
        time_ += 1 / 60.0;
        at_[ref] = to;
        Wait(Uniform(0.1, 0.8));
    }

    const PlaceTargets& place_;
    std::mt19937_64 random_;
    std::vector<std::string> buttons_, pickables_;
    std::map<std::string, Vec2> at_;
    std::string out_;
    double time_ = 0;
};

// The last name of a path.
std::string LastName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Place {
    int index;
    std::string name;
};
void PrintTo(const Place& p, std::ostream* os) {
    *os << p.name;
}

std::vector<Place> PlayPlaces() {
    Json doc = Json::parse(testkit::ReadAll(DataRoot() / "places.json"));
    std::vector<Place> v;
    const Json& list = doc["places"];
    for (size_t i = 3; i < list.size(); ++i)  // after the splash, the menu and the selection
        if (list[i]["file"].is_string() && list[i]["name"] != "Sample")
            v.push_back({static_cast<int>(i), list[i]["name"].get<std::string>()});
    return v;
}

class ChildPlayRunTest : public ::testing::TestWithParam<Place> {};

TEST_P(ChildPlayRunTest, EverythingStaysOnScreenOrInThePanel) {
    const Place& place = GetParam();
    testkit::TempFolder dir("town-child-play");
    PlaceTargets targets = ReadPlace(place.name, dir.path());
    ASSERT_FALSE(targets.pickables.empty()) << place.name << " has nothing to pick up";

    uint64_t seed = 1000 + static_cast<uint64_t>(place.index);
    if (const char* s = std::getenv("TOWN_PLAY_SEED")) seed = std::strtoull(s, nullptr, 10);
    SCOPED_TRACE(place.name + ", seed " + std::to_string(seed) +
                 " (TOWN_PLAY_SEED=" + std::to_string(seed) + " repeats it)");

    // Something eaten or used up during play is gone: the script cannot reach it any more,
    // so the play is drawn again without it (from the same seed) until it runs through.
    // The same for a prop that takes the child to another place.
    std::set<std::string> gone;
    testkit::TownRun run;
    std::string script;
    for (int attempt = 0; attempt < 6; ++attempt) {
        script = ChildScript(targets, seed, gone).Write(kPlaySeconds);
        script += "dump tag:MainCamera\n";
        for (const auto& ref : targets.pickables)
            if (!gone.contains(ref)) script += "dump " + ref + "\n";
        run = testkit::PlayScript(
            dir.path(),
            "--place " + std::to_string(place.index) + " --seed " + std::to_string(seed), script);
        // A prop that leads to another place ends the play there, at once or after its own
        // animation: the props tapped in the seconds before are left out too.
        std::vector<std::pair<double, std::string>> clicks;
        double leftAt = -1;
        for (const Json& e : run.trace) {
            if (e["ev"] == "click")
                clicks.push_back({e["t"].get<double>(), LastName(e["object"].get<std::string>())});
            if (e["ev"] == "place" && e["index"] != place.index) {
                leftAt = e["t"].get<double>();
                break;
            }
        }
        if (leftAt >= 0) {
            size_t before = gone.size();
            for (const auto& [t, name] : clicks)
                if (t >= leftAt - kLeadSeconds) gone.insert(name);
            if (gone.size() == before) break;
            continue;
        }
        if (run.status == 0) break;
        size_t before = gone.size();
        for (const Json& e : run.Of("destroy")) {
            std::string path = e["object"].get<std::string>();
            for (const auto& ref : targets.pickables)
                if (ref == path || ref == LastName(path)) gone.insert(ref);
            for (const auto& ref : targets.buttons)
                if (ref == path || ref == LastName(path)) gone.insert(ref);
        }
        // One that a prop renamed as it took it (a bin) is named by the failing line.
        for (const char* missing : {"no object named ", "no object at path "})
            if (size_t at = run.err.find(missing); at != std::string::npos) {
                std::string ref = run.err.substr(at + std::strlen(missing));
                gone.insert(ref.substr(0, ref.find_first_of(" \n")));
            }
        if (gone.size() == before) break;
    }
    if (const char* keep = std::getenv("TOWN_PLAY_KEEP")) {
        fs::create_directories(keep);
        std::string stem = (fs::path(keep) / ("place" + std::to_string(place.index))).string();
        std::ofstream(stem + ".txt") << script;
        std::ofstream(stem + ".jsonl") << testkit::ReadAll(dir.path() / "trace.jsonl");
    }
    ASSERT_EQ(run.status, 0) << run.err;
    for (const Json& e : run.Of("log"))
        EXPECT_NE(e["level"], "error") << e["text"].get<std::string>();

    // The camera's view where it ended (its dump comes first), then every pickable object.
    std::vector<Json> dumps = run.Of("object");
    ASSERT_FALSE(dumps.empty());
    Rect view = targets.view;
    view.x = dumps[0]["position"][0].get<float>() - view.width / 2;
    view.y = dumps[0]["position"][1].get<float>() - view.height / 2;
    // The interface moves with the camera.
    Vec2 moved{view.x - targets.view.x, view.y - targets.view.y};
    int checked = 0;
    for (size_t i = 1; i < dumps.size(); ++i) {
        const Json& e = dumps[i];
        std::string path = e["path"].get<std::string>();
        ++checked;
        bool inPanel = path.find("CharacterPanel/") != std::string::npos;
        float x = e["position"][0].get<float>(), y = e["position"][1].get<float>();
        bool onScreen = x >= view.x - kMargin && x <= view.x + view.width + kMargin &&
                        y >= view.y - kMargin && y <= view.y + view.height + kMargin;
        EXPECT_TRUE(onScreen || inPanel)
            << path << " ended at (" << x << ", " << y << "), outside the view from (" << view.x
            << ", " << view.y << ") to (" << view.x + view.width << ", " << view.y + view.height
            << ") and not in the character panel";
        if (inPanel || !e["activeInHierarchy"].get<bool>()) continue;
        for (const auto& [cover, r] : targets.covers)
            EXPECT_FALSE(x > r.x + moved.x && x < r.x + moved.x + r.width && y > r.y + moved.y &&
                         y < r.y + moved.y + r.height)
                << path << " ended at (" << x << ", " << y << "), hidden behind " << cover;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, ChildPlayRunTest, ::testing::ValuesIn(PlayPlaces()),
                         [](const ::testing::TestParamInfo<Place>& info) {
                             std::string n;
                             for (char c : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(c))) n += c;
                             return "Place" + n;
                         });

}  // namespace
}  // namespace town
