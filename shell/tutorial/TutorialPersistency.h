// Where the tutorial's progress is kept (least form: holds nothing yet).
#pragma once

class TutorialPersistency {};
