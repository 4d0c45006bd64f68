// The season's outputs: the CSV, the chart (SVG written here, in the game's palette) and the
// summary.
#include "Season.hpp"

#include "data/GamePro.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace vako::season {

namespace {

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Colours from assets/palette.
constexpr const char* PAPER = "#fffaf0";
constexpr const char* CREAM_DARK = "#f0dcb8";
constexpr const char* OUTLINE = "#4a2c1a";
constexpr const char* OUTLINE_SOFT = "#7a5238";
constexpr const char* GRID = "#e4dfda";
constexpr const char* MONEY = "#cf931c"; // gold_dark
constexpr const char* ROOMS = "#4f9a5a"; // leaf
constexpr const char* GUESTS = "#5b8fd6"; // blue

// A round step giving about `ticks` intervals up to `max`.
double niceStep(double max, int ticks) {
    // Without this an empty or all-zero series would reach log10(0).
    if (max <= 0) return 1;
    const double raw = max / ticks;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    // `p` is the power of ten at or below `raw`, and the first round multiple not smaller than
    // `raw` wins. For a maximum of 90000 and 4 ticks, `raw` is 22500 and `p` is 10000, so 2.5 fits
    // and the step is 25000. Rounding up means there are never more intervals than asked for.
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    // Reached only if rounding puts `raw` just above ten times `p`; the answer is then the same as
    // for the last multiple.
    return 10 * p;
}

// Keeps axis labels short enough for the left margin: 2500000 gives 2.5M, 3000000 gives 3M, 25000
// gives 25k, and 7500 stays as it is. Below 10000 a decimal appears only when the value is not
// whole.
std::string label(double v) {
    if (v >= 1e6) return fixed(v / 1e6, v >= 1e7 || std::fmod(v, 1e6) == 0 ? 0 : 1) + "M";
    if (v >= 1e4) return fixed(v / 1e3, 0) + "k";
    return fixed(v, v == std::floor(v) ? 0 : 1);
}

// Enough for text between tags, which is where the title goes. Quotes are left alone, so the
// result is not meant for attribute values.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

} // namespace

// The header and the row below list the same twelve columns in the same order, so a new column has
// to go into both at the same place. Without rows only the header comes out.
std::string csv(const std::vector<DayRow>& rows) {
    std::ostringstream o;
    o << "day,money,rooms,staff,average_rank,check_ins,stay_income,service_income,eavesdrop_rewards,"
         "total_guests,anniversaries,completion_rate\n";
    for (const DayRow& r : rows) {
        o << r.day << ',' << r.money << ',' << r.rooms << ',' << r.staff << ',' << fixed(r.averageRank, 2) << ','
          << r.checkIns << ',' << r.stayIncome << ',' << r.serviceIncome << ',' << r.eavesdropRewards << ','
          << r.totalGuests << ',' << r.anniversaries << ',' << fixed(r.completionRate, 2) << '\n';
    }
    return o.str();
}

// Expects the rows in day order: the last one sets the length of the day axis and the lines join
// the points as they come. With no rows the panels and axes are still drawn, for a single day.
std::string chartSvg(const std::vector<DayRow>& rows, const std::string& title) {
    // Three panels over one day axis: each series has a scale of its own, so none is flattened
    // by another's size.
    constexpr int left = 96, right = 36, top = 70, panelH = 170, gap = 40;
    // The height follows from the panels: 70 + 3 * 170 + 2 * 40 + 56 = 716. The last 56 units hold
    // the day numbers and the axis title.
    constexpr int W = 960, H = top + 3 * panelH + 2 * gap + 56;
    const int plotW = W - left - right;
    const int days = rows.empty() ? 1 : rows.back().day;
    struct Series {
        const char* name;
        const char* colour;
        double (*value)(const DayRow&);
    };
    const Series series[] = {
        {"Money (G)", MONEY, [](const DayRow& r) { return double(r.money); }},
        {"Rooms", ROOMS, [](const DayRow& r) { return double(r.rooms); }},
        {"Total guests", GUESTS, [](const DayRow& r) { return double(r.totalGuests); }},
    };
    const double xStep = niceStep(days, 10);
    // The first day stands on the left edge and the last on the right. With 101 days, day 51 lands
    // at 96 + 828 * 0.5 = 510. A single day would divide by zero, so it is put on the left edge.
    auto xAt = [&](double day) { return left + plotW * (days <= 1 ? 0.0 : (day - 1) / double(days - 1)); };

    std::ostringstream o;
    o << "<svg xmlns='http://www.w3.org/2000/svg' width='" << W << "' height='" << H << "' viewBox='0 0 " << W
      << ' ' << H << "' font-family='DejaVu Sans, sans-serif'>\n";
    o << "<rect x='0' y='0' width='" << W << "' height='" << H << "' rx='18' fill='" << PAPER << "' stroke='"
      << OUTLINE << "' stroke-width='3'/>\n";
    o << "<text x='" << W / 2 << "' y='40' font-size='24' font-weight='bold' text-anchor='middle' fill='" << OUTLINE
      << "'>" << escape(title) << "</text>\n";
    int index = 0;
    for (const Series& s : series) {
        // The panels start at 70, 280 and 490.
        const int y0 = top + index * (panelH + gap);
        ++index;
        double max = 0;
        for (const DayRow& r : rows)
            max = std::max(max, s.value(r));
        // The rooms panel is recognised by its place in `series`, so a change in the array's order
        // has to be followed here. Its scale is fixed so that the height of the line shows how
        // much of the house is built.
        if (s.value == series[1].value) max = GamePro::ROOM_NUM_MAX; // rooms: the whole house
        const double step = niceStep(max, 4);
        // The top is the maximum rounded up to a whole step: 90000 with steps of 25000 gives
        // 100000. It is at least one step, so a series of zeros does not make yAt divide by zero.
        const double top_ = std::max(step, std::ceil(max / step) * step);
        // SVG's y grows downwards, so 0 lies on the panel's bottom edge and `top_` on its upper
        // edge.
        auto yAt = [&](double v) { return y0 + panelH - panelH * v / top_; };
        o << "<rect x='" << left << "' y='" << y0 << "' width='" << plotW << "' height='" << panelH
          << "' rx='8' fill='#ffffff' stroke='" << CREAM_DARK << "' stroke-width='2'/>\n";
        // The half step of slack keeps the topmost line when repeated adding ends slightly above
        // `top_`.
        for (double v = 0; v <= top_ + step / 2; v += step) {
            const double y = yAt(v);
            o << "<line x1='" << left << "' y1='" << fixed(y, 1) << "' x2='" << left + plotW << "' y2='" << fixed(y, 1)
              << "' stroke='" << GRID << "' stroke-width='1'/>\n";
            o << "<text x='" << left - 8 << "' y='" << fixed(y + 5, 1) << "' font-size='13' text-anchor='end' fill='"
              << OUTLINE_SOFT << "'>" << label(v) << "</text>\n";
        }
        for (double d = xStep; d <= days; d += xStep) {
            const double x = xAt(d);
            o << "<line x1='" << fixed(x, 1) << "' y1='" << y0 << "' x2='" << fixed(x, 1) << "' y2='" << y0 + panelH
              << "' stroke='" << GRID << "' stroke-width='1'/>\n";
            o << "<text x='" << fixed(x, 1) << "' y='" << y0 + panelH + 17 << "' font-size='13' text-anchor='middle' fill='"
              << OUTLINE_SOFT << "'>" << label(d) << "</text>\n";
        }
        // The series' name as the panel's axis label, in its colour.
        o << "<text x='26' y='" << y0 + panelH / 2 << "' font-size='15' font-weight='bold' text-anchor='middle' fill='"
          << s.colour << "' transform='rotate(-90 26 " << y0 + panelH / 2 << ")'>" << s.name << "</text>\n";
        o << "<polyline fill='none' stroke='" << s.colour
          << "' stroke-width='3' stroke-linejoin='round' stroke-linecap='round' points='";
        for (const DayRow& r : rows)
            o << fixed(xAt(r.day), 1) << ',' << fixed(yAt(s.value(r)), 1) << ' ';
        o << "'/>\n";
        // SVG paints in document order, so the axes come after the series' line in order to lie
        // over it.
        o << "<line x1='" << left << "' y1='" << y0 + panelH << "' x2='" << left + plotW << "' y2='" << y0 + panelH
          << "' stroke='" << OUTLINE << "' stroke-width='2'/>\n";
        o << "<line x1='" << left << "' y1='" << y0 << "' x2='" << left << "' y2='" << y0 + panelH << "' stroke='"
          << OUTLINE << "' stroke-width='2'/>\n";
    }
    o << "<text x='" << left + plotW / 2 << "' y='" << H - 14 << "' font-size='15' font-weight='bold' text-anchor='middle' fill='"
      << OUTLINE << "'>Day</text>\n";
    o << "</svg>\n";
    return o.str();
}

std::string summary(const std::vector<DayRow>& rows, const Options& options) {
    // Gives the first row that meets the condition. The rows must be in day order for that to be
    // the earliest day.
    auto first = [&](auto pred) -> std::string {
        for (const DayRow& r : rows)
            if (pred(r)) return "day " + std::to_string(r.day);
        return "not within " + std::to_string(rows.size()) + " days";
    };
    std::ostringstream o;
    o << "season: " << strategyName(options.strategy) << ", seed " << options.seed << ", " << rows.size() << " days, "
      << (options.randomAnswers ? "answers at random" : "rewarded answers") << '\n';
    for (int rooms : {10, 20, 36})
        o << "  " << rooms << " rooms: " << first([&](const DayRow& r) { return r.rooms >= rooms; }) << '\n';
    o << "  8 staff: " << first([](const DayRow& r) { return r.staff >= 8; }) << '\n';
    for (int k = 0; k < GamePro::KINEN_NUM_MAX; ++k) {
        const int guests = GamePro::getKinenTotalGuest(k);
        // `k` counts from 0 and the row holds the number reached, so the third anniversary (k = 2)
        // needs a count of at least 3.
        o << "  anniversary " << k + 1 << " (" << guests
          << " guests): " << first([&](const DayRow& r) { return r.anniversaries > k; }) << '\n';
        // The first not reached is the last worth a line.
        if (rows.empty() || rows.back().anniversaries <= k) break;
    }
    // back() must not be called on an empty vector, so a run without rows ends with the lines
    // above.
    if (!rows.empty()) {
        const DayRow& last = rows.back();
        // The sums run over the whole season, so they are kept wider than a single day's figures
        // need.
        long long stay = 0, service = 0, doors = 0;
        for (const DayRow& r : rows) {
            stay += r.stayIncome;
            service += r.serviceIncome;
            doors += r.eavesdropRewards;
        }
        o << "  at the end: " << last.money << " G, " << last.rooms << " rooms, " << last.staff << " staff, rank "
          << fixed(last.averageRank, 2) << ", " << last.totalGuests << " guests, eavesdropping "
          << fixed(last.completionRate, 2) << "% complete\n";
        o << "  income: stays " << stay << " G, service " << service << " G, doors " << doors << " G\n";
    }
    return o.str();
}

} // namespace vako::season
