// Arbitrary bytes as the answer of each service call other than the snapshot (which has a
// target of its own): refused with Json::DecodeError or read into a record that survives being
// written and read again. The first byte picks the record.
#include "RoundTrip.h"

#include "model/AccessChallenge.h"
#include "model/Attachment.h"
#include "model/AuthResponse.h"
#include "model/CategoryCreationResponse.h"
#include "model/CompanyChoice.h"
#include "model/CompanyRegistrationResponse.h"
#include "model/InvitationPreview.h"
#include "model/PendingCompanyRegistration.h"
#include "model/PendingInvitation.h"
#include "model/SessionRequests.h"
#include "model/TeamRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzRoundTrip::checkOneOf<AuthResponse, Attachment, CategoryCreationResponse,
                              CompanyRegistrationResponse, InvitationListResponse, InviteResponse,
                              OK, AccessChallenge, AccessVerification, CompanyChoices,
                              InvitationPreview, PendingCompanyRegistration>(data, size);
    return 0;
}
