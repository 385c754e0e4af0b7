// The review page: the phone's facts (see frmRecoverReviewPanes.cpp); the
// loss of the phone is in frmRecoverReviewDeviceLoss.cpp.
#include "review/frmRecoverReview.h"
