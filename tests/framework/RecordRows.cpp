/*
 * Reports the results of the row checks under the record's class name; if no record was created,
 * the pooling check ends there, as the other two answers mean nothing.
 */
#include "framework/RecordRows.h"

namespace Varnok::testing {

void ExpectField(bool ok, const std::string& type, const char* what, std::size_t field) {
    EXPECT_TRUE(ok) << type << ": " << what << field;
}

void ExpectPooled(const std::string& type, bool created, bool inPoolAfterCreate, bool reused) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(created) << "Create gave no record";
    EXPECT_FALSE(inPoolAfterCreate) << "a created record still counts as pooled";
    EXPECT_TRUE(reused) << "the pool hands the released record out again";
}

}  // namespace Varnok::testing
