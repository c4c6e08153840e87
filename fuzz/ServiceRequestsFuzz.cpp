// Arbitrary bytes as the body of each request the local service decodes: refused with
// Json::DecodeError (the service answers 400) or read into a record that survives being written
// and read again. The first byte picks the record.
#include "RoundTrip.h"

#include "ServiceWire.h"

#include "model/AccountRequests.h"
#include "model/CapitalCommand.h"
#include "model/CategoryRequests.h"
#include "model/DividendCommand.h"
#include "model/FinancialSettingsCommand.h"
#include "model/SessionRequests.h"
#include "model/TeamRequests.h"
#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzRoundTrip::checkOneOf<
        Login, Registration, DemoRequest, AccessStartRequest, AccessVerifyRequest,
        AccessCompleteRequest, SwitchCompanyRequest, CompanyApplicationRequest,
        InvitationCodeRequest, Invite, MemberUpdate, SettingsUpdate, ProfileUpdate, AccountCreate,
        AccountUpdate, TransactionColorSelection, CategoryCreate, CategoryUpdate, CategoryReorder,
        CategorySelection, TransactionInput, Reversal, Upload, AttachmentLink,
        FinancialSettingsCommand, CapitalCommand, DividendCommand>(data, size);
    return 0;
}
