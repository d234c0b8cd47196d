#pragma once

namespace eng {

class Ref;
class Node;

// Member callbacks are stored as a target plus a member pointer cast to the Ref base, so
// that the same callback can be found again (unschedule, reschedule) by comparing both.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_MenuHandler = void (Ref::*)(Ref*);
using SEL_CallFuncO = void (Ref::*)(Ref*);

template <class T>
SEL_SCHEDULE toScheduleSelector(void (T::*m)(float)) {
    return static_cast<SEL_SCHEDULE>(m);
}
template <class T>
SEL_CallFunc toCallFuncSelector(void (T::*m)()) {
    return static_cast<SEL_CallFunc>(m);
}
template <class T>
SEL_CallFuncN toCallFuncNSelector(void (T::*m)(Node*)) {
    return static_cast<SEL_CallFuncN>(m);
}
template <class T>
SEL_MenuHandler toMenuSelector(void (T::*m)(Ref*)) {
    return static_cast<SEL_MenuHandler>(m);
}

}  // namespace eng
