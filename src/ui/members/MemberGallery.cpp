// The member pages in the gallery: the member form inviting, editing, with a legacy role, its
// advanced permissions, the activation code, an unconfirmed invitation and an unconfirmed
// update. The code shown is made up: no real code ever reaches the gallery.
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "members/CompanyMembersView.h"
#include "members/MemberAdvancedSheet.h"
#include "members/MemberForm.h"
#include "members/MemberFormModel.h"
#include "rules/ShownName.h"
#include "store/LedgerStore.h"

#include "shared/ManagementRecoveryCopy.h"

namespace {

// Fixes the last two arguments of the shared builder, so sample members differ at first only in
// id, name and role; sampleCompany sets permissions, grants and the active flag afterwards.
Member person(const char *id, const char *name, const char *role)
{
    return GallerySample::person(id, name, role, "sinar-nusantara.example", "id-ID");
}

Account account(const char *id, const char *name, const char *purpose,
                const char *operatorID = nullptr)
{
    // Without an operator id the field stays as the builder left it; only the employee's float
    // account passes one.
    Account a = GallerySample::account(id, name, { "IDR" }, purpose);
    if (operatorID)
        a.operatorMemberID = QLatin1String(operatorID);
    return a;
}

// An owner's company: a partner, a finance member with grants, an employee running a float, a
// member with an older role, and a former employee.
LedgerSnapshot sampleCompany()
{
    Member owner = person("dewi", "Dewi Lestari", "owner");
    Member partner = person("rudi", "Rudi Hartono", "partner");
    partner.permissions
        = QList<QString>{ QStringLiteral("viewCompany"), QStringLiteral("exportData") };
    // Grants name accounts by id. By the rule in MemberRowText::scopeLabel the first grant reads
    // as bookkeeping, since it holds actions besides "view", and the second as view only.
    Member finance = person("budi", "Budi Santoso", "finance");
    finance.permissions = QList<QString>{ QStringLiteral("exportData") };
    finance.accountGrants = QList<AccountGrant>{
        { QStringLiteral("kas"), { "view", "income", "expense", "transferOut", "correct" } },
        { QStringLiteral("bank"), { "view" } },
    };
    // The permissions are set to an empty list on purpose, while the owner and the older-role
    // member keep what the builder gave them.
    Member employee = person("sari", "Sari Wulandari", "employee");
    employee.permissions = QList<QString>{};
    employee.accountGrants
        = QList<AccountGrant>{ { QStringLiteral("float"), { "view", "expense", "transferOut" } } };
    // This member is tied to an account through accountIDs and gets no accountGrants here, unlike
    // the finance member and the employee.
    Member legacy = person("joko", "Joko Widodo", "admin");
    legacy.accountIDs = { QStringLiteral("kas") };
    Member former = person("ayu", "Ayu Lestari", "employee");
    former.active = false;
    former.permissions = QList<QString>{};
    LedgerSnapshot snapshot = GallerySample::company(
        "PT Sinar Nusantara", { owner, partner, finance, employee, legacy, former });
    // The ids must match the grants and accountIDs above, and the operator id must be a member's
    // id: a grant on an id missing here drops out of the member's access summary.
    snapshot.accounts = { account("kas", "Kas Operasional", "operating"),
                          account("bank", "Rekening Bank Mandiri", "operating"),
                          account("float", "Dana Karyawan Sari", "employee", "sari") };
    return snapshot;
}

// Returns a copy of the first member with this id, or nothing when there is none. form() passes
// the empty result on, but page() dereferences it at once, so the id used there has to exist in
// sampleCompany.
std::optional<Member> memberOf(const LedgerSnapshot &snapshot, const char *id)
{
    for (const Member &member : snapshot.members) {
        if (member.id == QLatin1String(id))
            return member;
    }
    return std::nullopt;
}

// Builds the screens that show one member. A null memberID leaves the member empty, which makes
// the form an invitation; `advanced` shows the permissions sheet in place of the form. The host
// comes first because its store feeds both the lookup and the model.
std::unique_ptr<QWidget> form(const GalleryContext &context, const char *memberID,
                              const MemberFormPreview &preview, bool advanced = false)
{
    const LedgerSnapshot snapshot = sampleCompany();
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    std::optional<Member> member;
    // The member as the store holds them: with the longest names when the screen shows them.
    if (memberID)
        member = memberOf(*host->store().snapshot(), memberID);
    if (advanced) {
        // The sheet takes the model by reference and is still shown after this function returns,
        // so the model lives on the heap and is tied to the host. The preview is applied before
        // the sheet is built on it.
        auto *model = new MemberFormModel(host->store(), member, host.get());
        model->showPreview(preview);
        host->setSheet(new MemberAdvancedSheet(*model, nullptr));
    } else {
        // Here the form brings its own model, so the preview can only be applied once the form
        // exists.
        auto *sheet = new MemberForm(host->store(), member);
        sheet->model().showPreview(preview);
        host->setContent(sheet);
    }
    return host;
}

// No member and a default preview: the invitation form before anything is entered.
std::unique_ptr<QWidget> invite(const GalleryContext &context)
{
    return form(context, nullptr, {});
}

// An invitation with the name and e-mail as typed.
std::unique_ptr<QWidget> inviteTyped(const GalleryContext &context, const QString &name,
                                     const QString &email)
{
    auto host = form(context, nullptr, {});
    // form() hands back a plain QWidget, so the sheet is looked up again by type among the host's
    // descendants. Name and e-mail then go through the model's setters, after the preview has been
    // applied.
    if (auto *sheet = host->findChild<MemberForm *>()) {
        sheet->model().setName(name);
        sheet->model().setEmail(email);
    }
    return host;
}

// An invitation whose email lacks the "@": the reason stands under the field.
std::unique_ptr<QWidget> inviteBadEmail(const GalleryContext &context)
{
    // The address is passed literally, not through GalleryLongest::address, so the model receives
    // exactly the text without "@".
    return inviteTyped(context,
                       GalleryLongest::text(QStringLiteral("Lan Phạm"), ShownName::kPersonName),
                       QStringLiteral("lan.pham.example.com"));
}

// An invitation whose email holds a space: the reason stands under the field.
std::unique_ptr<QWidget> inviteSpacedEmail(const GalleryContext &context)
{
    // The address has its "@", which leaves the space before it as the fault on display.
    return inviteTyped(context,
                       GalleryLongest::text(QStringLiteral("Lan Phạm"), ShownName::kPersonName),
                       QStringLiteral("lan pham@sinar-nusantara.example"));
}

// An invitation whose name was pasted with a line break: the reason stands under the name.
std::unique_ptr<QWidget> inviteBadName(const GalleryContext &context)
{
    // The roles are swapped here: the name stays literal to keep its line break, and the
    // well-formed address is the one that may be lengthened.
    return inviteTyped(context, QStringLiteral("Lan Phạm\nKế toán"),
                       GalleryLongest::address(QStringLiteral("lan.pham@sinar-nusantara.example")));
}

// The finance member suits this screen because one of the two grants records and the other only
// views.
std::unique_ptr<QWidget> edit(const GalleryContext &context)
{
    return form(context, "budi", {});
}

std::unique_ptr<QWidget> legacy(const GalleryContext &context)
{
    return form(context, "joko", {});
}

// The same member as in edit(), so both screens start from the same grants; the last argument
// selects the sheet branch of form().
std::unique_ptr<QWidget> advanced(const GalleryContext &context)
{
    return form(context, "budi", {}, true);
}

// The code arrives through the preview, with no member given, so the screen needs no invitation to
// be sent first.
std::unique_ptr<QWidget> code(const GalleryContext &context)
{
    MemberFormPreview preview;
    preview.invitation = QStringLiteral("K7PMQ2XWHD");
    return form(context, nullptr, preview);
}

// Stays without a member, because the unconfirmed outcome shown here is that of an invitation.
std::unique_ptr<QWidget> unconfirmed(const GalleryContext &context)
{
    MemberFormPreview preview;
    preview.invitationUnconfirmed = true;
    return form(context, nullptr, preview);
}

// Needs an existing member, since an update is what stays unconfirmed. The message is looked up in
// the gallery's locale, so it follows the language of the screen.
std::unique_ptr<QWidget> recovery(const GalleryContext &context)
{
    MemberFormPreview preview;
    preview.unconfirmedUpdate = true;
    preview.recoveryMessage
        = ManagementRecoveryCopy::text(QStringLiteral("conflict"), context.locale);
    return form(context, "budi", preview);
}

// The address is derived from the id: "lan" gives "lan@sinar-nusantara.example" before any
// lengthening. The name is read as UTF-8 because it can hold letters outside Latin-1, which
// QLatin1String would break into single bytes; id, role and status are plain ASCII.
PendingInvitation invitation(const char *id, const char *name, const char *role, const char *status)
{
    PendingInvitation pending;
    pending.id = QLatin1String(id);
    pending.name = GalleryLongest::text(QString::fromUtf8(name), ShownName::kPersonName);
    pending.email
        = GalleryLongest::address(pending.id + QStringLiteral("@sinar-nusantara.example"));
    pending.role = QLatin1String(role);
    // Written in the full date-time shape with a zone that MemberRowText::formattedDate accepts; a
    // bare date would be shown unformatted.
    pending.expiresAt = QStringLiteral("2026-03-15T09:30:00Z");
    pending.status = QLatin1String(status);
    return pending;
}

// The members page as the owner sees it (two accounts awaiting activation, one expired), or as
// the partner without the right to manage.
std::unique_ptr<QWidget> page(const GalleryContext &context, bool manager)
{
    LedgerSnapshot snapshot = sampleCompany();
    if (!manager) {
        // Only the copy placed in currentMember becomes a viewer; the entry in the member list
        // keeps its partner role. The change has to come before the host is built, because the
        // host receives the snapshot in its constructor.
        Member viewer = *memberOf(snapshot, "rudi");
        viewer.role = QStringLiteral("viewer");
        snapshot.currentMember = viewer;
    }
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    auto *view = new CompanyMembersView(host->store(), true);
    if (manager)
        view->model().showPreview({ invitation("lan", "Lan Phạm", "finance", "pending"),
                                    invitation("wayan", "Wayan Sudarsa", "employee", "expired") });
    else
        view->model().showPreview({});
    host->setContent(view);
    return host;
}

// The registry takes builders with the context as their sole argument, so this wrapper and the
// next one fix the `manager` flag.
std::unique_ptr<QWidget> managerPage(const GalleryContext &context)
{
    return page(context, true);
}

std::unique_ptr<QWidget> viewerPage(const GalleryContext &context)
{
    return page(context, false);
}

} // namespace

// Each entry pairs a screen name and a size with a builder function. The builders keep no state
// between calls: each call makes a new sample company and a new host, so screens cannot affect one
// another.
void registerMemberScreens(GalleryRegistry &registry)
{
    // Shared by the screens that show the form itself; the advanced sheet and the two pages bring
    // their own sizes.
    const QSize sheet(520, 460);
    registry.add({ QStringLiteral("members-form-invite"), sheet, invite });
    registry.add({ QStringLiteral("members-form-invite-email"), sheet, inviteBadEmail });
    registry.add({ QStringLiteral("members-form-invite-email-space"), sheet, inviteSpacedEmail });
    registry.add({ QStringLiteral("members-form-invite-name"), sheet, inviteBadName });
    registry.add({ QStringLiteral("members-form-edit"), sheet, edit });
    registry.add({ QStringLiteral("members-form-legacy"), sheet, legacy });
    registry.add({ QStringLiteral("members-form-advanced"), QSize(560, 620), advanced });
    registry.add({ QStringLiteral("members-form-code"), sheet, code });
    registry.add({ QStringLiteral("members-form-unconfirmed"), sheet, unconfirmed });
    registry.add({ QStringLiteral("members-form-recovery"), sheet, recovery });
    registry.addPage({ QStringLiteral("members-page-manager"), QSize(720, 760), managerPage });
    registry.add({ QStringLiteral("members-page-viewer"), QSize(720, 640), viewerPage });
}
