// Every dialog of the game scene opened over the running inn, in each window shape a player may
// have, on the desktop backend with the real fonts: what it draws is measured and held against
// its neighbours.
//  - a text's ink (rendered by the game's own text renderer, at the window's scale) stays inside
//    its box, and a label of a button, tab, list item or heading stays inside the shape it sits
//    on, with a margin (a round button by its circle), centred on it from top to bottom;
//  - the dialog's buttons do not overlap one another, and none of its texts lies on a button
//    that is not its own;
//  - an advert slot that is shown covers a picture wholly or leaves it alone (never half a
//    pin or the foot of a frame), and no button or text lies under it;
//  - the dialog's buttons and frame stay inside what the window shows.
#include "ads/Ad.hpp"
#include "app/Main.hpp"
#include "app/TitleScene.hpp"
#include "dialogs/HelpPop.hpp"
#include "dialogs/KirokuPop.hpp"
#include "dialogs/KoyouPop.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/font_chain.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vako {
namespace {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::MovieClip;
using platform::Picture;
using platform::Rect;
using platform::TextField;

// How far a label keeps from the edge of its shape, and how far off centre it may sit.
constexpr double kMargin = 3;
constexpr double kOffCentre = 3;
// What a shape's drawn edge may differ from its picture's bounds by (the drop shadow below it).
constexpr double kShadow = 8;

std::string str(const Rect& r) {
    std::ostringstream o;
    o << "(" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
      << std::lround(r.height) << ")";
    return o.str();
}

bool overlaps(const Rect& a, const Rect& b, double slack = 0.5) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}

bool inside(const Rect& in, const Rect& out, double slack = 0.5) {
    return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.width <= out.x + out.width + slack &&
           in.y + in.height <= out.y + out.height + slack;
}

Rect mapped(const DisplayObject& obj, const Rect& local) {
    const auto m = obj.concatenatedMatrix();
    const platform::Point a = m.apply({local.x, local.y});
    const platform::Point b = m.apply({local.x + local.width, local.y + local.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool drawn(const DisplayObject& obj) {
    for (const DisplayObject* o = &obj; o; o = o->parent())
        if (!o->visible || o->alpha <= 0.02) return false;
    return true;
}

// A button: a clip the player taps (its own hit area), drawn by its pictures.
// Screen-wide catchers of taps (a notice that is all one button) are not counted.
bool isButton(const DisplayObject& obj) {
    const auto* clip = dynamic_cast<const MovieClip*>(&obj);
    if (!clip || !clip->hitArea || !clip->mouseEnabled) return false;
    const Rect b = clip->hitArea->getBounds(nullptr);
    return b.width < 640 || b.height < 960;
}

// A layer that dims all below it: what a dialog drew before it is out of play.
bool dims(const DisplayObjectContainer& box) {
    const auto* dim = box.getChildByName("dim");
    return dim && drawn(*dim) && dim->getBounds(nullptr).width >= 640;
}

struct Text {
    std::string path;
    const TextField* field;
    Rect ink;                             // canvas units
    Rect box;                             // the field's box, canvas units
    const DisplayObject* owner = nullptr; // the button, tab or heading it labels
    Rect shape;                           // the drawn shape under it (when it has an owner)
    bool round = false;
};

struct Thing {
    std::string path;
    const DisplayObject* obj;
    Rect box;
};

struct Drawn {
    std::vector<Text> texts;
    std::vector<Thing> buttons;
    std::vector<Thing> pictures;
    bool dimmed = false; // a dim under the dialog puts the scene below out of play
};

class Measure {
  public:
    explicit Measure(double scale) : m_scale(scale) {}

    // The ink of `field` as the renderer draws it, in the field's own units; empty if none.
    Rect ink(const TextField& field) {
        const auto style = platform::sdl::styleOf(field, m_scale);
        const auto r = m_fonts.render(field.text, style);
        if (!r.surface) return {};
        SDL_Surface* s = r.surface.get();
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] >> 24) > 64) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        }
        if (x1 < 0) return {};
        return {(r.originX + x0) / m_scale, (r.originY + y0) / m_scale, (x1 - x0 + 1) / m_scale,
                (y1 - y0 + 1) / m_scale};
    }

  private:
    double m_scale;
    platform::sdl::FontChain m_fonts;
};

// The union of the pictures a button or plate is drawn with (its label's shape).
Rect pictureBounds(const DisplayObjectContainer& box) {
    Rect u;
    bool any = false;
    for (const auto& kid : box.children()) {
        if (!dynamic_cast<const Picture*>(kid.get()) || !drawn(*kid)) continue;
        const Rect b = kid->getBounds(nullptr);
        if (!any) {
            u = b;
            any = true;
            continue;
        }
        const double x1 = std::max(u.x + u.width, b.x + b.width),
                     y1 = std::max(u.y + u.height, b.y + b.height);
        u.x = std::min(u.x, b.x);
        u.y = std::min(u.y, b.y);
        u.width = x1 - u.x;
        u.height = y1 - u.y;
    }
    return any ? u : Rect{};
}

void collect(const DisplayObject& obj, const std::string& path, Measure& measure, Drawn& out,
             const DisplayObject* button) {
    if (!obj.visible || obj.alpha <= 0.02) return;
    if (const auto* field = dynamic_cast<const TextField*>(&obj)) {
        if (field->text.empty()) return;
        const Rect ink = measure.ink(*field);
        if (ink.empty()) return;
        Text t{path, field, mapped(*field, ink), field->getBounds(nullptr), nullptr, {}, false};
        const auto* parent = field->parent();
        if (button) {
            // A label lies on the pictures beside it (a badge within a list item), else on the button's.
            t.owner = button;
            t.shape = parent ? pictureBounds(*parent) : Rect{};
            if (t.shape.empty())
                t.shape = pictureBounds(*dynamic_cast<const DisplayObjectContainer*>(button));
        } else if (parent) {
            // A heading: the text `name` lies on the plate `name_plate` beside it.
            if (const auto* plate = parent->getChildByName(field->name + "_plate"); plate && drawn(*plate)) {
                t.owner = plate;
                t.shape = plate->getBounds(nullptr);
            }
        }
        if (t.owner && !t.shape.empty()) {
            // The pictures' bounds hold the drop shadow under the shape; a square one is a circle.
            t.shape.height -= std::min(kShadow, t.shape.height * 0.1);
            t.round = std::abs(t.shape.width - t.shape.height) < 0.12 * t.shape.width;
        }
        out.texts.push_back(t);
        return;
    }
    if (dynamic_cast<const Picture*>(&obj)) {
        Rect b = obj.getBounds(nullptr);
        b.height -= std::min(kShadow, b.height * 0.1); // the drop shadow under it
        out.pictures.push_back({path, &obj, b});
        return;
    }
    const auto* box = dynamic_cast<const DisplayObjectContainer*>(&obj);
    if (!box) return;
    if (dims(*box)) out = {{}, {}, {}, true};
    const DisplayObject* mine = button;
    if (isButton(obj) && !button) {
        mine = &obj;
        Rect b = pictureBounds(*box);
        b.height -= std::min(kShadow, b.height * 0.1);
        if (!b.empty()) out.buttons.push_back({path, &obj, b});
    }
    for (const auto& kid : box->children())
        collect(*kid, path + "/" + kid->name, measure, out, mine);
}

struct Shape {
    int width, height;
};

struct Case {
    const char* name;
    std::function<void(StartScene&)> open;
    std::function<const DisplayObjectContainer*(StartScene&)> dialog;
    std::function<void(StartScene&)> close;
    bool overMenu = true; // the night menu stands under it (else it is closed first)
};

template <class Slot>
auto slotCase(const char* name, Slot StartScene::*slot, std::function<void(StartScene&)> open,
              bool overMenu = true) {
    return Case{name, std::move(open),
                [slot](StartScene& s) -> const DisplayObjectContainer* { return (s.*slot).drawn(); },
                [slot](StartScene& s) { (s.*slot).close(); }, overMenu};
}

std::vector<Case> cases() {
    std::vector<Case> out = {
        {"menu", [](StartScene&) {},
         [](StartScene& s) -> const DisplayObjectContainer* { return s.menu_pop.drawn(); },
         [](StartScene&) {}},
        slotCase("first tutorial", &StartScene::tuto_pop1, [](StartScene& s) { s.tuto_pop1.open(); }),
        slotCase("second tutorial", &StartScene::tuto_pop2, [](StartScene& s) { s.tuto_pop2.open(); }),
        slotCase("records", &StartScene::kiroku_pop, [](StartScene& s) { s.kiroku_pop.open(); }),
        {"records' replay confirmation",
         [](StartScene& s) {
             s.kiroku_pop.open();
             s.kiroku_pop->openOpKakuninPop();
         },
         [](StartScene& s) -> const DisplayObjectContainer* { return s.kiroku_pop.drawn(); },
         [](StartScene& s) {
             s.kiroku_pop->closeOpKakuninPop();
             s.kiroku_pop.close();
         }},
        slotCase("day start confirmation", &StartScene::startDayKakunin_pop,
                 [](StartScene& s) { s.startDayKakunin_pop.open(1); }),
        slotCase("day start confirmation, eve of a VIP day", &StartScene::startDayKakunin_pop,
                 [](StartScene& s) { s.startDayKakunin_pop.open(2); }),
        slotCase(
            "VIP notice", &StartScene::vipDay_pop, [](StartScene& s) { s.vipDay_pop.open(); }, false),
        slotCase(
            "skip confirmation", &StartScene::skip_pop, [](StartScene& s) { s.skip_pop.open(); }, false),
        slotCase(
            "pause", &StartScene::pause_pop, [](StartScene& s) { s.pause_pop.open(); }, false),
        slotCase(
            "result", &StartScene::result_pop, [](StartScene& s) { s.result_pop.open(3, 10, 1500, 400); },
            false),
        slotCase("anniversary", &StartScene::kinen_pop, [](StartScene& s) { s.kinen_pop.open(50); }),
        slotCase(
            "room panel", &StartScene::reform_pop, [](StartScene& s) { s.openReformPop(0); }, false),
        slotCase(
            "room panel, a room on the left", &StartScene::reform_pop,
            [](StartScene& s) { s.openReformPop(1); }, false),
        slotCase(
            "renovation list", &StartScene::reform2_pop, [](StartScene& s) { s.openReform2Pop(0); }, false),
        slotCase(
            "renovation confirmation", &StartScene::reform3_pop,
            [](StartScene& s) { s.openReform3Pop(0, 2, 3); }, false),
        slotCase(
            "renovation confirmation, down", &StartScene::reform3_pop,
            [](StartScene& s) { s.openReform3Pop(0, 8, 2); }, false),
        slotCase(
            "expansion", &StartScene::zouchiku_pop, [](StartScene& s) { s.openZouchikuPop(4); }, false),
        slotCase(
            "hiring", &StartScene::koyou_pop, [](StartScene& s) { s.openKoyouPop(); }, false),
        {"hiring's confirmation",
         [](StartScene& s) {
             s.openKoyouPop();
             s.koyou_pop->openKakuninPop();
         },
         [](StartScene& s) -> const DisplayObjectContainer* { return s.koyou_pop.drawn(); },
         [](StartScene& s) { s.koyou_pop.close(); }, false},
        slotCase(
            "eavesdrop box", &StartScene::serif_pop, [](StartScene& s) { s.openSerifPop(0, 0); }, false),
        slotCase(
            "eavesdrop box, upper room", &StartScene::serif_pop, [](StartScene& s) { s.openSerifPop(3, 0); },
            false),
    };
    for (int page = 1; page <= 7; ++page) {
        static const char* names[] = {"help 1", "help 2", "help 3", "help 4", "help 5", "help 6", "help 7"};
        out.push_back(slotCase(names[page - 1], &StartScene::help_pop, [page](StartScene& s) {
            s.help_pop.open();
            s.help_pop->changePage(page);
        }));
    }
    return out;
}

class Layout : public ::testing::TestWithParam<Shape> {
  protected:
    void checkDialog(const Case& c, StartScene& s, Measure& measure, const Rect& visible,
                     const std::vector<const Ad*>& ads) {
        SCOPED_TRACE(c.name);
        const auto* dialog = c.dialog(s);
        ASSERT_NE(dialog, nullptr);
        Drawn d;
        collect(*dialog, dialog->name, measure, d, nullptr);
        EXPECT_FALSE(d.texts.empty() && d.buttons.empty());

        for (const auto& t : d.texts) {
            const std::string what = t.path + " \"" + t.field->text + "\" ink " + str(t.ink);
            // Vertically a line's ink may reach a little past a tight box (the outline).
            Rect box = t.box;
            box.y -= t.field->outline + 2;
            box.height += 2 * t.field->outline + 4;
            EXPECT_TRUE(inside(t.ink, box)) << what << " leaves its box " << str(t.box);
            if (!t.owner) continue;
            const Rect& sh = t.shape;
            if (t.round) {
                // Every corner of the ink inside the circle, less the margin.
                const double cx = sh.x + sh.width / 2, cy = sh.y + sh.height / 2, r = sh.width / 2 - kMargin;
                for (double x : {t.ink.x, t.ink.x + t.ink.width})
                    for (double y : {t.ink.y, t.ink.y + t.ink.height})
                        EXPECT_LE(std::hypot(x - cx, y - cy), r)
                            << what << " reaches past its circle " << str(sh);
            } else {
                const Rect in{sh.x + kMargin, sh.y + kMargin, sh.width - 2 * kMargin,
                              sh.height - 2 * kMargin};
                EXPECT_TRUE(inside(t.ink, in)) << what << " touches or leaves its shape " << str(sh);
            }
            // A button's own label and a heading sit in the middle; other texts of a list item
            // have their own rows.
            const auto texts = std::count_if(d.texts.begin(), d.texts.end(),
                                             [&](const Text& o) { return o.owner == t.owner; });
            if ((t.field->name != "label" || texts > 1) && t.owner->name != t.field->name + "_plate")
                continue;
            const double off = (t.ink.y + t.ink.height / 2) - (sh.y + sh.height / 2);
            EXPECT_LE(std::abs(off), kOffCentre)
                << what << " sits " << off << " below the middle of " << str(sh);
        }

        for (std::size_t i = 0; i < d.buttons.size(); ++i)
            for (std::size_t j = i + 1; j < d.buttons.size(); ++j)
                EXPECT_FALSE(overlaps(d.buttons[i].box, d.buttons[j].box, 2))
                    << d.buttons[i].path << " " << str(d.buttons[i].box) << " overlaps " << d.buttons[j].path
                    << " " << str(d.buttons[j].box);
        // A text may lie on a tappable frame without a label of its own (the message box).
        const auto labelled = [&](const Thing& b) {
            return std::any_of(d.texts.begin(), d.texts.end(),
                               [&](const Text& t) { return t.owner == b.obj; });
        };
        for (const auto& t : d.texts)
            for (const auto& b : d.buttons)
                if (t.owner != b.obj && (labelled(b) || !inside(t.ink, b.box))) {
                    EXPECT_FALSE(overlaps(t.ink, b.box))
                        << t.path << " \"" << t.field->text << "\" " << str(t.ink) << " lies on " << b.path
                        << " " << str(b.box);
                }

        // A heading's ribbon covers no other text (a subtitle under its tails).
        for (const auto& p : d.pictures) {
            if (!p.path.ends_with("_plate")) continue;
            for (const auto& t : d.texts)
                if (t.owner != p.obj) {
                    EXPECT_FALSE(overlaps(t.ink, p.box))
                        << t.path << " \"" << t.field->text << "\" " << str(t.ink) << " under the ribbon "
                        << p.path << " " << str(p.box);
                }
        }

        for (const Ad* ad : ads) {
            if (!ad->StartFlg || ad->adY <= -500) continue;
            const Rect slot{double(ad->adX), double(ad->adY), double(ad->adW), double(ad->adH)};
            const std::string what = "advert " + std::to_string(ad->AdNo) + " " + str(slot);
            for (const auto& b : d.buttons)
                EXPECT_FALSE(overlaps(b.box, slot)) << b.path << " " << str(b.box) << " under " << what;
            for (const auto& t : d.texts)
                EXPECT_TRUE(!overlaps(t.ink, slot) || inside(t.ink, slot))
                    << t.path << " \"" << t.field->text << "\" half under " << what;
            // (a backdrop reaching past the window's edges is left out)
            for (const auto& p : d.pictures) {
                if (!inside(p.box, visible)) continue;
                EXPECT_TRUE(!overlaps(p.box, slot, 2) || inside(p.box, slot, 4) || inside(slot, p.box, 2))
                    << p.path << " " << str(p.box) << " half under " << what;
            }
        }

        // A dialog that leaves the scene in play keeps off the scene's own buttons.
        if (!d.dimmed) {
            for (const auto& kid : s.children()) {
                if (kid.get() == dialog || !drawn(*kid) || !isButton(*kid)) continue;
                const Rect sb = pictureBounds(*dynamic_cast<const DisplayObjectContainer*>(kid.get()));
                for (const auto& b : d.buttons)
                    EXPECT_FALSE(overlaps(b.box, sb))
                        << b.path << " " << str(b.box) << " on the scene's " << kid->name;
                for (const auto& t : d.texts)
                    EXPECT_FALSE(overlaps(t.ink, sb)) << t.path << " on the scene's " << kid->name;
                for (const auto& p : d.pictures)
                    EXPECT_FALSE(p.path.ends_with("panel") && overlaps(p.box, sb))
                        << p.path << " " << str(p.box) << " on the scene's " << kid->name << " " << str(sb);
            }
        }

        for (const auto& b : d.buttons)
            EXPECT_TRUE(inside(b.box, visible))
                << b.path << " " << str(b.box) << " outside the window " << str(visible);
        for (const auto& p : d.pictures)
            if (p.path.ends_with("/panel")) {
                EXPECT_TRUE(inside(p.box, visible, 6))
                    << p.path << " " << str(p.box) << " outside the window";
            }
    }
};

TEST_P(Layout, EveryDialogFitsAndKeepsClearOfItsNeighbours) {
    const Shape shape = GetParam();
    platform::sdl::HeadlessOptions options;
    options.width = shape.width;
    options.height = shape.height;
    platform::sdl::Headless hl(options);
    const double scale = std::min(shape.width / 640.0, shape.height / 960.0);
    Measure measure(scale);
    {
        Settings settings;
        settings.domain = "http://127.0.0.1:9"; // adverts fail: their slots are placed all the same
        settings.push_domain = settings.domain;
        MyFileObject::setStorage(hl.platform().storageDir, nullptr);
        auto so = MyFileObject::getLocal("vako");
        so->data[keys::opMangaFlg] = 1;
        so->data[keys::tutoFlg] = 3;
        so->data[keys::roomNum] = 6;
        so->data[keys::money] = 100000;
        so->data[keys::dayCnt] = 4;
        for (int i = 0; i < 6; ++i)
            so->data[keys::roomTypeArray(i)] = 2 + i * 3;
        so->flush();
        Main game(hl.platform(), settings);
        game.toStart();
        hl.step(12);
        StartScene& s = *game.startScene;
        ASSERT_TRUE(s.menu_pop.shown());
        const auto area = game.displayArea();
        const Rect visible{double(area.stdX), double(area.stdY), double(area.displayWidth),
                           double(area.displaynHeight)};
        const std::vector<const Ad*> ads = {game.ad_600_500.get(), game.ad_300_250.get(),
                                            game.ad_fotter.get()};
        for (const auto& c : cases()) {
            if (c.overMenu && !s.menu_pop.shown()) s.openMenuPop();
            if (!c.overMenu && s.menu_pop.shown()) s.closeMenuPop();
            c.open(s);
            hl.step(30); // past every opening animation
            checkDialog(c, s, measure, visible, ads);
            c.close(s);
            hl.step(2);
        }
    }
    MyFileObject::close("vako");
}

// The title's corner buttons sit in the corners of what the window shows, whatever its shape.
TEST_P(Layout, TheTitlesCornerButtonsKeepToTheWindowsTopCorners) {
    const Shape shape = GetParam();
    platform::sdl::HeadlessOptions options;
    options.width = shape.width;
    options.height = shape.height;
    platform::sdl::Headless hl(options);
    {
        MyFileObject::setStorage(hl.platform().storageDir, nullptr);
        Main game(hl.platform(), Settings{});
        hl.step(10);
        ASSERT_NE(game.titleScene, nullptr);
        const auto area = game.displayArea();
        const Rect visible{double(area.stdX), double(area.stdY), double(area.displayWidth),
                           double(area.displaynHeight)};
        for (const DisplayObject* button : {static_cast<const DisplayObject*>(game.titleScene->sound_btn),
                                            static_cast<const DisplayObject*>(game.titleScene->appPro_btn)}) {
            const Rect b = button->getBounds(nullptr);
            EXPECT_TRUE(inside(b, visible)) << button->name << " " << str(b) << " outside " << str(visible);
            EXPECT_LT(b.y - visible.y, 60)
                << button->name << " " << str(b) << " far below the top of " << str(visible);
        }
    }
    MyFileObject::close("vako");
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Layout,
                         ::testing::Values(Shape{640, 960}, Shape{720, 1560}, Shape{1280, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace vako
