#pragma once

// An event definition, with the default values of its firings.
struct spEventData {
    const char* name;
    int intValue;
    float floatValue;
    const char* stringValue;
};

// One keyed firing of an event, owned by its event timeline.
struct spEvent {
    spEventData* data; // not owned
    int intValue;
    float floatValue;
    const char* stringValue;
};

spEventData* spEventData_create(const char* name);
void spEventData_dispose(spEventData* self);

spEvent* spEvent_create(spEventData* data);
void spEvent_dispose(spEvent* self);
