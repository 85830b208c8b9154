#pragma once
// One frame of the fixed 60 Hz loop, in order. The runtime's Engine::step() is the only caller of
// the steps; tests drive it frame by frame.
//
//  | step | what happens                                                    | who                |
//  |------|-----------------------------------------------------------------|--------------------|
//  | 1    | input latched; pointer down/up/exit and clicks reach UI targets | Input, UiSystem    |
//  | 2    | collider poses read; contact enter / stay / exit delivered      | PhysicsSystem      |
//  | 3    | named timers that have come due in game time run                | World::runTimers   |
//  | 4    | start for components that have not started                     | World::runStarts   |
//  | 5    | update, then lateUpdate, for active enabled components          | World::runUpdates  |
//  | 6    | destroyed objects removed; a requested scene load happens;      | World::endFrame,   |
//  |      | changed preferences committed                                   | PreferenceStore    |
//  | 7    | draw (skipped headless)                                         | Renderer, UiSystem |
//  | 8    | game time advances by 1/60 s x time scale                       | Time::advance      |
//
// Objects cloned in steps 2 and 3 start and update in the same frame; objects cloned in step 5
// start and update in the next one and are first seen by physics there.
