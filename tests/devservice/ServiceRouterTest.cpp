/*
 * Registers two routes with stub handlers and looks up method and path pairs, checking which route
 * is found and what is captured for the placeholder; the handlers are not run.
 */
#include "ServiceRouter.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceRouterTest, MatchesMethodPathAndPlainIdentifiersOnly)
{
    ServiceRouter router;
    router.add("POST", "v1/invites/{}/revoke", true, [](ServiceCall &) { return ServiceReply{}; });
    router.add("GET", "v1/invites", true, [](ServiceCall &) { return ServiceReply{}; });
    struct Case
    {
        QByteArray method;
        QString path;
        bool routed;
        // Separate from routed: GET on the revoke path finds no route, yet the path counts as
        // known because POST has it.
        bool pathKnown;
        QString argument;
    } cases[] = {
        { "POST", "v1/invites/inv_1-A/revoke", true, true, "inv_1-A" },
        { "GET", "v1/invites/inv_1/revoke", false, true, "" },
        { "POST", "v1/invites/../revoke", false, false, "" },
        { "POST", "v1/invites/a%2Fb/revoke", false, false, "" },
        { "POST", "v1/invites//revoke", false, false, "" },
        { "POST", "v1/invites/" + QString(129, 'a') + "/revoke", false, false, "" },
        { "GET", "v1/invites/", false, false, "" },
        { "GET", "v1/invites", true, true, "" },
    };
    for (const Case &c : cases) {
        const auto match = router.match(c.method, c.path);
        EXPECT_EQ(match.route != nullptr, c.routed) << c.path.toStdString();
        EXPECT_EQ(match.pathKnown, c.pathKnown) << c.path.toStdString();
        // An empty expected argument means the captured list is not compared, as for the plain
        // v1/invites route.
        if (match.route && !c.argument.isEmpty()) {
            EXPECT_EQ(match.arguments, QStringList{ c.argument });
        }
    }
}

} // namespace
