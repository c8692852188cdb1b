/*
 * Builds the 6.1x tree layout from the series layout, with the audio settings node filtered out.
 * It also drops that kind's page row and the audioset page name, and uses this edition's kind
 * bytes. The layout is built once and registered under the edition's id.
 */
#include "series/editions/fw61x/series61_tree.h"

#include "series/editions/fw61x/series61_edition.h"
#include "series/series_tree_layout.h"

#include <algorithm>

namespace {

TreeLayout makeLayout()
{
    const Edition& edition = Series61Edition();
    TreeLayout l = SeriesTreeLayoutFor(edition, [](const TreeNodeSpec& n) {
        return n.data.kind == NodeKind::AudioSettings;
    });
    l.kindPages.erase(std::remove_if(l.kindPages.begin(), l.kindPages.end(),
                                     [](const KindPage& r) { return r.kind == NodeKind::AudioSettings; }),
                      l.kindPages.end());
    l.pageNames.removeAll(QStringLiteral("audioset"));
    l.kindCode = &Series61KindCode;
    return l;
}

} // namespace

// For example, Crow gives 60, and any other kind gives what SeriesKindCode returns for it.
quint8 Series61KindCode(NodeKind kind)
{
    return kind == NodeKind::Crow ? quint8(60) : SeriesKindCode(kind);
}

const TreeLayout& Series61TreeLayout()
{
    static const TreeLayout l = makeLayout();
    return l;
}

void RegisterSeries61TreeLayout()
{
    RegisterTreeLayout(Series61Edition().id, &Series61TreeLayout());
}
