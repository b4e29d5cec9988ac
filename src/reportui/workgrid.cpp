#include "reportui/workgrid.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "analysis/stats.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/textcodec.h"
#include "records/views.h"
#include "reportengine/typeorder.h"

namespace tw {

namespace {

// The grid with its columns in the order given: order[k] is the column that goes to place k.
void permutecolumns(WorkGrid& g, const std::vector<int>& order)
{
    WorkGrid out;
    out.resize(g.rows, static_cast<int>(order.size()));
    for (int r = 0; r < g.rows; ++r) {
        for (int k = 0; k < out.cols; ++k) {
            out.set(r, k, g.cell(r, order[static_cast<std::size_t>(k)]));
        }
    }
    g = std::move(out);
}

// Keeps column 0 and the grade columns for which `keep` holds, in their order.
template <class Keep>
void keepcolumns(WorkGrid& g, Keep keep)
{
    std::vector<int> order{0};
    for (int j = 1; j < g.cols; ++j) {
        if (keep(j)) {
            order.push_back(j);
        }
    }
    permutecolumns(g, order);
}

// The grade columns after column 0 in the order of `titles` (title numbers from 1).
void ordertitles(WorkGrid& g, const std::vector<int>& titles)
{
    std::vector<int> order{0};
    for (int t : titles) {
        if (t >= 1 && t < g.cols) {
            order.push_back(t);
        }
    }
    permutecolumns(g, order);
}

// A mark's value in a numeric ranking: its leading number; none when it does not start with one.
std::optional<Currency> numericvalue(std::string_view mark)
{
    if (!startsmarknumber(mark)) {
        return std::nullopt;
    }
    return markvalue(trim(mark));
}

}  // namespace

Text namecell(const StudentRec& s, Integer nameoption)
{
    const Text name = Text(trim(s.lastname)) + ", " + Text(trim(s.firstname));
    switch (nameoption) {
    case 73: return Text(trim(s.id));
    case 57: return name;
    case 68: return name + " &" + Text(ltrim(s.id));
    default: return Text(ltrim(s.id)) + " &" + name;
    }
}

WorkGrid makeroll(const ClassRec& c, Integer nameoption, bool titles)
{
    const int n = rostersize(c), t = titlesize(c);
    WorkGrid g;
    g.resize(n + 2, t + 1);
    for (int j = 1; j <= t; ++j) {
        const GradeTitleRec& title = c.titles[static_cast<std::size_t>(j)];
        g.set(0, j, titles ? title.title : title.code);
        g.set(1, j, "  ");
    }
    for (int i = 1; i <= n; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        g.set(i + 1, 0, namecell(s, nameoption));
        for (int j = 1; j <= t; ++j) {
            if (j < static_cast<int>(s.grades.size())) {
                g.set(i + 1, j, Text(trim(s.grades[static_cast<std::size_t>(j)])));
            }
        }
    }
    return g;
}

void datesort(WorkGrid& g, const ClassRec& c)
{
    for (int j = 1; j < g.cols && j <= titlesize(c); ++j) {
        g.set(1, j, c.titles[static_cast<std::size_t>(j)].itemdate);
    }
    // Earliest first, equal dates in title order, a date text that is no date last.
    ordertitles(g, titlesbydate(c));
}

void datepick(WorkGrid& g, const ClassDates& dates, Date start, Date end)
{
    keepcolumns(g, [&](int j) {
        Date d = 0;
        return dates.read(trim(g.cell(1, j)), d) && start <= d && d <= end;
    });
}

void typesort(WorkGrid& g, const ClassRec& c)
{
    for (int j = 1; j < g.cols && j <= titlesize(c); ++j) {
        g.set(1, j, c.titles[static_cast<std::size_t>(j)].itemtype);
    }
    // By the 26 codes in order, one type's columns in title order, unknown types last.
    ordertitles(g, titlesbytype(c));
}

void typepick(WorkGrid& g, const std::vector<Text>& entries)
{
    const std::vector<Text> codes = selectedtypes(entries);
    keepcolumns(g, [&](int j) {
        return std::find(codes.begin(), codes.end(), typecode(g.cell(1, j))) != codes.end();
    });
}

std::vector<Text> choosetype1(const std::vector<Text>& full, const std::vector<Text>& chosen)
{
    auto tail = [](const Text& s) { return s.size() > 2 ? std::string_view(s).substr(2) : std::string_view(); };
    std::vector<char> marked(full.size(), 0);
    for (const Text& entry : chosen) {
        for (std::size_t j = 0; j < full.size(); ++j) {
            if (tail(full[j]) == tail(entry)) {
                marked[j] = 1;
                break;
            }
        }
    }
    std::vector<Text> out;
    for (std::size_t j = 0; j < full.size(); ++j) {
        if (marked[j]) {
            out.push_back(full[j]);
        }
    }
    return out;
}

void GradeSortMethod(WorkGrid& g, const ClassRec& c, Integer title, GradeOrder order,
                     Integer nameoption)
{
    g = makeroll(c, nameoption, false);
    if (title < 1 || title >= g.cols) {
        return;
    }
    const bool letters = hasletter(c, title) != 0;
    if (order == GradeOrder::HighLow) {
        g.set(1, title, letters ? "A+" : "1000");
    }
    if (order != GradeOrder::None && g.rows > 3) {
        // The student rows 2 on; the headings and the spare row stay rows 0 and 1.
        std::vector<int> rows(static_cast<std::size_t>(g.rows - 2));
        std::iota(rows.begin(), rows.end(), 2);
        if (letters) {
            // Text ignoring case, the mark first, then the name: ascending from high to low
            // (A, A+, A-, B, ...), descending from low to high.
            std::vector<QString> mark(static_cast<std::size_t>(g.rows)), name(mark.size());
            for (int r : rows) {
                mark[static_cast<std::size_t>(r)] = fromclass(g.cell(r, title));
                name[static_cast<std::size_t>(r)] = fromclass(g.cell(r, 0));
            }
            const bool ascending = order == GradeOrder::HighLow;
            std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
                const std::size_t x = static_cast<std::size_t>(ascending ? a : b);
                const std::size_t y = static_cast<std::size_t>(ascending ? b : a);
                int k = QString::compare(mark[x], mark[y], Qt::CaseInsensitive);
                if (k == 0) {
                    k = QString::compare(name[x], name[y], Qt::CaseInsensitive);
                }
                return k < 0;
            });
        } else {
            // Numbers: a mark that is no number ranks after every number in both orders;
            // equal marks keep their roster order.
            std::vector<std::optional<Currency>> value(static_cast<std::size_t>(g.rows));
            for (int r : rows) {
                value[static_cast<std::size_t>(r)] = numericvalue(g.cell(r, title));
            }
            const bool high = order == GradeOrder::HighLow;
            std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
                const auto& va = value[static_cast<std::size_t>(a)];
                const auto& vb = value[static_cast<std::size_t>(b)];
                if (!va || !vb) {
                    return va.has_value() && !vb.has_value();
                }
                return high ? *va > *vb : *va < *vb;
            });
        }
        WorkGrid sorted = g;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            for (int col = 0; col < g.cols; ++col) {
                sorted.set(static_cast<int>(k) + 2, col, g.cell(rows[k], col));
            }
        }
        g = std::move(sorted);
    }
    // Column 0 the names, column 1 the chosen title, the other titles after it in title order.
    std::vector<int> columns{0, title};
    for (int j = 1; j < g.cols; ++j) {
        if (j != title) {
            columns.push_back(j);
        }
    }
    permutecolumns(g, columns);
}

WorkGrid workgrid(const ClassRec& c, const RunChoice& choice, Integer code)
{
    WorkGrid g;
    if (code == 10) {
        GradeSortMethod(g, c, choice.titleindex, choice.gradeorder, choice.rollnameid);
        return g;
    }
    if (code != 3 && code != 4) {
        return g;
    }
    g = makeroll(c, choice.rollnameid, choice.rollbookTitle);
    switch (choice.rollorder) {
    case RollOrder::TypeAll: typesort(g, c); break;
    case RollOrder::TypeSelect:
        typesort(g, c);
        typepick(g, choice.ttypelist);
        break;
    case RollOrder::DateAll: datesort(g, c); break;
    case RollOrder::DateSelect:
        datesort(g, c);
        datepick(g, ClassDates(c), choice.datestart, choice.dateend);
        break;
    case RollOrder::None: break;
    }
    return g;
}

}  // namespace tw
