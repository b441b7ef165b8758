/*
 * Passes the fields on as they stand at the time of the call.
 */
#include "frontend/sharetext.h"

#include "platform/Services.h"

namespace velquora {

void sharetext::shareText() { phone().share("text/plain", subject, body); }

}  // namespace velquora
