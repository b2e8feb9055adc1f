#pragma once

class Clock;
class InstanceCheck;
class MessageBoxes;
class Sound;
class UrlOpener;

/** The services of the desktop that Tocsin uses, handed around as one bundle. */
struct Services
{
    MessageBoxes& boxes;
    Clock& clock;
    Sound& sound;
    UrlOpener& urlOpener;
    InstanceCheck& instanceCheck;
};
